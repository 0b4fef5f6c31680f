/*
 * Turns a picture into PNG bytes, checks the album and file names, and saves the result to disk or
 * to memory. The image overload encodes and then calls the virtual byte overload, so the name
 * checks live in each implementation. Get hands out the installed gallery, or a recording one that
 * writes no files. SetInstance keeps a bare pointer, so the installed object must outlive its use
 * or be replaced first.
 */
#include "platform/services/Gallery.h"

#include <utility>

#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"

namespace sd {

namespace {
Gallery* g_gallery = nullptr;

GalleryResult Fail(std::string error) {
  Log::Error("Gallery: " + error);
  return {false, {}, std::move(error)};
}
}  // namespace

bool Gallery::IsPlainName(const std::string& part) {
  // The length counts bytes, not characters: 255 bytes pass and 256 are refused.
  if (part.empty() || part == "." || part == ".." || part.size() > 255) return false;
  for (unsigned char c : part)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

GalleryResult Gallery::SaveImage(const RgbaImage& image, const std::string& album, const std::string& fileName) {
  std::string error;
  std::vector<std::uint8_t> png = Png::Encode(image, Png::Channels::Rgba, &error);
  if (png.empty()) return Fail("cannot encode " + fileName + ": " + error);
  return SaveImage(std::span<const std::uint8_t>(png), album, fileName);
}

Gallery& Gallery::Get() {
  static RecordingGallery fallback;
  return g_gallery ? *g_gallery : fallback;
}

void Gallery::SetInstance(Gallery* gallery) { g_gallery = gallery; }

GalleryResult DesktopGallery::SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                                        const std::string& fileName) {
  if (!IsPlainName(album) || !IsPlainName(fileName)) return Fail("refused album/file name '" + album + "/" + fileName + "'");
  if (pngBytes.empty()) return Fail("no picture to save as " + fileName);
  // The exchange empties findRoot_ before the call, so the lookup runs for the first valid save
  // only and later saves reuse root_.
  if (findRoot_) root_ = std::exchange(findRoot_, {})();
  std::filesystem::path path = root_ / album / fileName;
  std::string error;
  if (!Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(pngBytes.data()), pngBytes.size()),
                          &error))
    return Fail(error);
  Log::Info("Gallery: saved " + path.string());
  return {true, path, {}};
}

GalleryResult RecordingGallery::SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                                          const std::string& fileName) {
  // Names are checked before failNext, so a refused name does not use up the scripted failure.
  if (!IsPlainName(album) || !IsPlainName(fileName)) return Fail("refused album/file name '" + album + "/" + fileName + "'");
  if (failNext) {
    failNext = false;
    return Fail("saving " + fileName + " failed (scripted)");
  }
  if (writeFiles) {
    GalleryResult written = DesktopGallery(root_).SaveImage(pngBytes, album, fileName);
    // Leaving here keeps `saved` to pictures that really reached the disk.
    if (!written) return written;
  }
  saved.push_back({album, fileName, std::vector<std::uint8_t>(pngBytes.begin(), pngBytes.end())});
  return {true, root_ / album / fileName, {}};
}

}  // namespace sd
