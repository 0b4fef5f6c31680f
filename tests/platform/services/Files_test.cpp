/*
 * Roots a Files object in a fresh TempDir, or in a subfolder of it that does not exist yet, then
 * checks both what each call returns and what is left on disk. Failures are expected as false or
 * empty results, with the reason in an optional error string, not as exceptions. Entry counts
 * matter as much as contents, since a leftover temp file would show up there.
 */
#include "platform/services/Files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/TempDir.h"

namespace sd {
namespace {

using test::TempDir;

TEST(Files, TextAndBytesRoundTripAndReplaceAtomically) {
  TempDir dir;
  Files files(dir.path());
  ASSERT_TRUE(files.WriteText("SavedGame.json", "first"));
  ASSERT_TRUE(files.WriteText("SavedGame.json", "second, longer than the first"));
  EXPECT_EQ(files.ReadText("SavedGame.json").value_or("?"), "second, longer than the first");
  // Only the target is left: the temp file was renamed over it.
  EXPECT_EQ(dir.CountEntries(dir.path()), 1);

  // The zero bytes in the middle and at the end would cut the data short if a step treated it as a
  // C string. The expected string is built with an explicit size for the same reason.
  const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G', 0, 0, 0xff, 0};
  ASSERT_TRUE(files.WriteBytes("pic.png", bytes));
  auto back = files.ReadText("pic.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  EXPECT_TRUE(files.Exists("pic.png"));
}

TEST(Files, WritesIntoMissingSubfolders) {
  TempDir dir;
  Files files(dir.path() / "not" / "yet");
  EXPECT_TRUE(files.WriteText("a/b.txt", "x"));
  EXPECT_EQ(files.ReadText("a/b.txt").value_or(""), "x");
}

TEST(Files, FailedWriteKeepsTheOldTargetAndLeavesNoTempFile) {
  TempDir dir;
  Files files(dir.path());
  // A folder in the way of the rename makes the write fail after the temp file was written.
  std::filesystem::create_directories(dir.path() / "busy" / "inside");
  std::string error;
  EXPECT_FALSE(files.WriteText("busy", "data", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "busy" / "inside"));
  // The one entry is busy itself, so the temp file is gone; the count does not descend into
  // inside.
  EXPECT_EQ(dir.CountEntries(dir.path()), 1);
}

TEST(Files, RefusesNamesOutsideTheFolder) {
  TempDir dir;
  // The root sits one level below the TempDir, so an escaping name would land where the last check
  // can see it. The name a/../../escape.txt first enters a folder, which a check of the leading
  // component alone would miss.
  Files files(dir.path() / "data");
  for (const char* name : {"", "../escape.txt", "a/../../escape.txt", "/tmp/absolute.txt"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_TRUE(files.PathOf(name).empty());
    EXPECT_FALSE(files.WriteText(name, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files.ReadText(name));
    EXPECT_FALSE(files.Delete(name));
    EXPECT_FALSE(files.Exists(name));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
}

TEST(Files, ReadFailuresAreReportedNotThrown) {
  TempDir dir;
  Files files(dir.path());
  std::string error;
  EXPECT_FALSE(files.ReadText("missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);

  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_FALSE(files.ReadText("folder"));
  EXPECT_FALSE(files.Exists("folder"));

  ASSERT_TRUE(files.WriteText("big.txt", std::string(100, 'x')));
  // The limit is inclusive: a 100-byte file fails with 99 and reads with 100.
  EXPECT_FALSE(files.ReadText("big.txt", &error, 99));
  EXPECT_TRUE(files.ReadText("big.txt", &error, 100));
}

TEST(Files, DeleteRemovesAndToleratesMissing) {
  TempDir dir;
  Files files(dir.path());
  ASSERT_TRUE(files.WriteText("SavedGame.json", "{}"));
  EXPECT_TRUE(files.Delete("SavedGame.json"));
  EXPECT_FALSE(files.Exists("SavedGame.json"));
  // A file that is already gone counts as deleted, unlike a refused name, which gives false.
  EXPECT_TRUE(files.Delete("SavedGame.json"));
}

}  // namespace
}  // namespace sd
