/*
 * Saves small pictures, shares a file and triggers vibration, through the desktop classes and
 * through recorders that keep the calls in memory. A picture goes from raw RGBA through PNG
 * encoding into a folder per album, and the tests decode it again to check the pixels. The share
 * test starts a real script as the opener, so it has to wait for that process before reading what
 * it wrote.
 */
#include "platform/services/Gallery.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/services/Files.h"
#include "platform/services/Haptics.h"
#include "platform/services/Png.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

// Appends the same four bytes w * h times, in the order red, green, blue, alpha. A 3 by 2 picture
// gets 24 bytes, and pixels[3] is the alpha of its first pixel.
RgbaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  RgbaImage img{w, h, {}};
  for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b, a});
  return img;
}

TEST(Gallery, DesktopSavesIntoTheAlbumFolder) {
  test::TempDir dir;
  DesktopGallery gallery(dir.path() / "Pictures");
  auto result = gallery.SaveImage(Solid(3, 2, 10, 20, 30, 128), "My Pictures", "ScreenShot_2024-05-01_12-00-00.png");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.path, dir.path() / "Pictures" / "My Pictures" / "ScreenShot_2024-05-01_12-00-00.png");
  auto bytes = Files::ReadWhole(result.path);
  ASSERT_TRUE(bytes);
  auto img = Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 3);
  // The gallery picture keeps its alpha channel.
  EXPECT_EQ(img->pixels[3], 128);
  EXPECT_EQ(img->pixels[0], 10);
  EXPECT_EQ(dir.CountEntries(dir.path() / "Pictures" / "My Pictures"), 1);
}

TEST(Gallery, DesktopFindsItsFolderAtTheFirstSaveOnly) {
  test::TempDir dir;
  int asked = 0;
  // The folder is given as a function instead of a path, and the counter shows when it is called.
  DesktopGallery gallery(std::function<std::filesystem::path()>([&] {
    ++asked;
    return dir.path() / "Found";
  }));
  const std::vector<uint8_t> png = Png::Encode(Solid(1, 1, 0, 0, 0, 255));
  // The album name has to be checked before the folder is looked up, or the counter would already
  // be 1 here.
  EXPECT_FALSE(gallery.SaveImage(png, "..", "x.png"));
  EXPECT_EQ(asked, 0) << "a refused save asks nothing";
  for (const char* name : {"a.png", "b.png"}) {
    auto result = gallery.SaveImage(png, "Album", name);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.path, dir.path() / "Found" / "Album" / name);
  }
  // Two saves succeeded with one lookup, so the folder found first is kept for later saves.
  EXPECT_EQ(asked, 1);
}

TEST(Gallery, NamesThatAreNotPlainAreRefused) {
  test::TempDir dir;
  DesktopGallery desktop(dir.path());
  RecordingGallery recorder;
  const std::vector<uint8_t> png = Png::Encode(Solid(1, 1, 0, 0, 0, 255));
  // One bad part is enough to refuse the pair: a parent step, a separator, an empty name, a lone
  // dot or a control character.
  const std::pair<const char*, const char*> bad[] = {
      {"..", "x.png"}, {"My Pictures", "../x.png"}, {"a/b", "x.png"}, {"", "x.png"}, {"album", ""},
      {"album", "."},  {"album", "x\n.png"},
  };
  for (const auto& [album, file] : bad) {
    SCOPED_TRACE(std::string(album) + "/" + file);
    EXPECT_FALSE(desktop.SaveImage(png, album, file));
    EXPECT_FALSE(recorder.SaveImage(png, album, file));
  }
  EXPECT_TRUE(recorder.saved.empty());
  // A refused save must not leave an empty album folder behind either.
  EXPECT_EQ(dir.CountEntries(dir.path()), 0);
  // The names are valid from here on, so the picture is what gets refused: first no bytes at all,
  // then 3 bytes where 2 by 2 pixels need 16.
  EXPECT_FALSE(desktop.SaveImage(std::span<const uint8_t>(), "album", "x.png"));
  RgbaImage broken{2, 2, {1, 2, 3}};
  EXPECT_FALSE(desktop.SaveImage(broken, "album", "x.png"));
}

TEST(Gallery, RecorderKeepsPicturesAndCanFailOnce) {
  RecordingGallery gallery("/virtual");
  gallery.failNext = true;
  EXPECT_FALSE(gallery.SaveImage(Solid(1, 1, 1, 2, 3, 4), "My Pictures", "a.png"));
  auto ok = gallery.SaveImage(Solid(1, 1, 1, 2, 3, 4), "My Pictures", "a.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok.path, std::filesystem::path("/virtual/My Pictures/a.png"));
  // The failed save is not recorded, and failNext has reset itself, so the same call went through
  // the second time.
  ASSERT_EQ(gallery.saved.size(), 1u);
  EXPECT_TRUE(Png::Decode(gallery.saved[0].png));
}

TEST(ShareSheet, DesktopOpensTheFileByItsFullPathWithoutAShell) {
  test::TempDir dir;
  const auto script = dir.path() / "fake-open";
  const auto out = dir.path() / "args.txt";
  // The script writes the number of arguments, then each argument on its own line, so a path split
  // at its spaces would show as a higher count.
  ASSERT_TRUE(Files::WriteAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.string() + "\"\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // A shell would split this name at the spaces and run the part in $(id).
  const auto picture = dir.path() / "cache" / "shared $(id) Image.png";
  ASSERT_TRUE(Files::WriteAtomic(picture, "png"));

  DesktopShareSheet share(script.string());
  EXPECT_FALSE(share.Share({}, "text"));
  EXPECT_FALSE(share.Share({dir.path() / "missing.png"}, "text"));
  ASSERT_TRUE(share.Share({picture}, "Look at my style!"));
  // The opener runs as a separate process; reading args.txt before it ends could find nothing or
  // half the output.
  share.WaitAll();
  // The count of 1 also shows that the share text is not passed to the desktop opener.
  EXPECT_EQ(Files::ReadWhole(out).value_or("<none>"), "1\n" + picture.string() + "\n");
}

TEST(ShareSheetAndHaptics, RecordersRecordAndDesktopHapticsIsAbsent) {
  RecordingShareSheet share;
  EXPECT_TRUE(share.Share({"/tmp/sharedImage.png"}, "hi"));
  ASSERT_EQ(share.shared.size(), 1u);
  EXPECT_EQ(share.shared[0].text, "hi");

  DesktopHaptics desktop;
  EXPECT_FALSE(desktop.Available());
  EXPECT_FALSE(desktop.Vibrate());
  RecordingHaptics recorder;
  EXPECT_TRUE(recorder.Vibrate());
  EXPECT_EQ(recorder.vibrations, 1);
}

}  // namespace
}  // namespace sd
