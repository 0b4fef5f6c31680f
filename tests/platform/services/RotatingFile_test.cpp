// The log and the analytics events file stay within their size, never wait on a FIFO, and the in-memory
// recorders keep flat memory over a long run.
#include "platform/services/RotatingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "platform/services/Log.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison in the caller.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(RotatingFileTest, AFullFileMovesToDotOneAndANewOneStarts) {
  test::TempDir dir;
  const fs::path file = dir.path() / "styleduel.log";
  RotatingFile f;
  ASSERT_TRUE(f.Open(file, 100));
  // Lines take 16 bytes, or 17 from number 10 on, 415 in all. With a limit of 100 the file has to
  // rotate several times.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(f.Append("line " + std::to_string(i) + " ........\n"));
  EXPECT_LE(fs::file_size(file), 100u);
  // Holds only if each rotation replaces the earlier .1 file; adding to it would pass 100 bytes.
  EXPECT_LE(fs::file_size(RotatingFile::RotatedName(file)), 100u);
  EXPECT_NE(Read(file).find("line 24 "), std::string::npos);
  // Reopened over a full file (the previous run's), the first write rotates it.
  f.Close();
  ASSERT_TRUE(f.Open(file, 30));
  ASSERT_TRUE(f.Append("fresh\n"));
  EXPECT_EQ(Read(file), "fresh\n");
}

TEST(RotatingFileTest, TheLogAndTheEventsFileRotateAtTheirLimits) {
  test::TempDir dir;
  const fs::path log = dir.path() / "styleduel.log", events = dir.path() / AnalyticsSdk::kEventsFile;
  const std::string full(Log::kMaxFileBytes, 'x');
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the log
  // opens the file.
  std::ofstream(log, std::ios::binary) << full;
  std::ofstream(events, std::ios::binary) << std::string(AnalyticsSdk::kMaxFileBytes, 'y');

  ASSERT_TRUE(Log::OpenFile(log));
  Log::Info("after the limit");
  Log::CloseFile();
  // The old file is exactly at its limit and must move over whole, with no part of the new line
  // added to it.
  EXPECT_EQ(Read(RotatingFile::RotatedName(log)), full);
  EXPECT_NE(Read(log).find("after the limit"), std::string::npos);
  EXPECT_LT(fs::file_size(log), 100u);

  // The SDK keeps its state for the whole process, so it is reset before and after. The events
  // file is set before Initialize.
  AnalyticsSdk::Reset();
  AnalyticsSdk::SetEventsFile(events);
  AnalyticsSdk::Initialize();
  AnalyticsSdk::NewDesignEvent("Scene:MyMainMenu2");
  EXPECT_EQ(fs::file_size(RotatingFile::RotatedName(events)), AnalyticsSdk::kMaxFileBytes);
  EXPECT_NE(Read(events).find("Scene:MyMainMenu2"), std::string::npos);
  EXPECT_LT(fs::file_size(events), 200u);
  AnalyticsSdk::Reset();
}

TEST(RotatingFileTest, AFifoIsRefusedAtOnce) {
  test::TempDir dir;
  const fs::path fifo = dir.path() / "styleduel.log";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  alarm(20);  // a blocked open would hang the test for ever
  RotatingFile f;
  // Nobody reads this FIFO, so an ordinary open for writing would wait for a reader. Both calls
  // must return false instead.
  EXPECT_FALSE(f.Open(fifo, 100));
  EXPECT_FALSE(Log::OpenFile(fifo));
  alarm(0);
}

TEST(RotatingFileTest, TheLogCaptureKeepsTheMostRecentLines) {
  Log::SetCapture(true);
  Log::SetStderr(false);
  Log::ClearCapture();
  // Three times the limit makes old lines drop out repeatedly, and the extra 7 keeps the total
  // from being a multiple of it.
  const size_t total = 3 * Log::kCaptureLimit + 7;
  for (size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
  const auto lines = Log::Captured();
  EXPECT_GE(lines.size(), Log::kCaptureLimit);
  // The slack lets old lines be dropped in batches instead of one for each new line. With a limit
  // of 800, up to 901 lines could be held.
  EXPECT_LE(lines.size(), Log::kCaptureLimit + Log::kCaptureLimit / 8 + 1);
  EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
  // Each line is either still held or counted as dropped, so none disappears unnoticed.
  EXPECT_EQ(Log::CaptureDropped() + lines.size(), total);
  Log::ClearCapture();
  // These switches are process-wide and would carry over into later tests.
  Log::SetStderr(true);
  Log::SetCapture(false);
}

}  // namespace
}  // namespace sd
