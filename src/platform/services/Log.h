// One log facade for the whole process: Log::Info / Warning / Error. Lines go to every enabled sink: stderr,
// a log file (styleduel.log in the data folder, opened by the set-up; rotated to "styleduel.log.1" at a size
// limit) and an in-memory capture that tests and the headless runner's report read back (in order, with its
// level; the oldest lines go past kCaptureLimit, so a long run keeps flat memory). Thread-safe: SDK
// callbacks may log from their own threads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

class Log {
 public:
  static constexpr std::size_t kMaxFileBytes = 2u * 1024u * 1024u;
  static constexpr std::size_t kCaptureLimit = 10000;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks. stderr is on by default; the file and the capture are off until enabled.
  static void SetStderr(bool on);
  // Appends; false (and a stderr line) on failure, a FIFO or anything but a regular file included.
  static bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxFileBytes);
  static void CloseFile();
  static std::filesystem::path FilePath();  // the open log file, empty when none
  static void SetCapture(bool on);

  // The capture.
  static std::vector<LogLine> Captured();
  static void ClearCapture();
  // Captured lines that went past kCaptureLimit since the last ClearCapture.
  static std::size_t CaptureDropped();
  // Whether a captured line's text equals `text` exactly (optionally also at the given level).
  static bool HasLine(std::string_view text);
  static bool HasLine(LogLevel level, std::string_view text);
  // Whether any captured line contains `fragment`.
  static bool AnyContains(std::string_view fragment);
};

}  // namespace sd
