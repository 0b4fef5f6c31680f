/*
 * Sends each log line to up to three sinks: stderr, a rotating file and an in-memory capture. The
 * static methods share one LogState, whose mutex they hold for the whole call, so lines from
 * different threads do not mix and the capture keeps their order. The query methods scan or copy
 * the capture under the same lock.
 */
#include "platform/services/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/services/KeepRecent.h"
#include "platform/services/RotatingFile.h"

namespace sd {

namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  bool capture = false;
  RotatingFile file;
  std::vector<LogLine> lines;
  std::size_t dropped = 0;
};

// Built on first use, so code running during static initialisation can log as well.
LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging stays valid during static teardown
  return *state;
}

std::string Stamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value cast from outside the enumerators.
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    // A string_view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file.IsOpen()) {
    std::string line = Stamp() + " [" + LogLevelName(level) + "] ";
    line.append(text);
    line += '\n';
    s.file.Append(line);
  }
  if (s.capture) {
    s.lines.push_back({level, std::string(text)});
    // Trimming follows each push, under the same lock, so lines and dropped change together.
    KeepRecent(s.lines, Log::kCaptureLimit, s.dropped);
  }
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string error;
  if (!s.file.Open(file, maxBytes, &error)) {
    // Goes straight to stderr because the mutex is already held and is not recursive: Log::Error
    // would try to lock it again. It prints even when the stderr sink is off.
    std::fprintf(stderr, "[error] Log: %s\n", error.c_str());
    return false;
  }
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.Close();
}

std::filesystem::path Log::FilePath() {
  std::lock_guard lock(State().mutex);
  return State().file.IsOpen() ? State().file.Path() : std::filesystem::path();
}

// Switching the capture off keeps the lines already held; ClearCapture empties them.
void Log::SetCapture(bool on) {
  std::lock_guard lock(State().mutex);
  State().capture = on;
}

std::vector<LogLine> Log::Captured() {
  std::lock_guard lock(State().mutex);
  // The copy is made under the lock, so the caller can walk it while other threads go on logging.
  return State().lines;
}

void Log::ClearCapture() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
  State().dropped = 0;
}

std::size_t Log::CaptureDropped() {
  std::lock_guard lock(State().mutex);
  return State().dropped;
}

bool Log::HasLine(std::string_view text) {
  std::lock_guard lock(State().mutex);
  for (const LogLine& l : State().lines)
    if (l.text == text) return true;
  return false;
}

bool Log::HasLine(LogLevel level, std::string_view text) {
  std::lock_guard lock(State().mutex);
  for (const LogLine& l : State().lines)
    if (l.level == level && l.text == text) return true;
  return false;
}

bool Log::AnyContains(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  for (const LogLine& l : State().lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace sd
