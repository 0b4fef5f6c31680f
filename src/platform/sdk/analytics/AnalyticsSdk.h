// A small local stand-in for a game-analytics SDK: it takes design events by id and appends each, as one
// JSON line with a timestamp, to "analytics_events.jsonl" in the persistent-data folder. Events sent before
// Initialize are queued and written when it runs, as a real SDK would. The file is rotated to
// "analytics_events.jsonl.1" at kMaxFileBytes. Every event is also kept in memory (the recorder, the most
// recent kRecordLimit or more) for tests and the headless runner's report.
//
//   {"time":"2024-05-01T12:00:00.000","event":"design","id":"Scene:MyMainMenu1"}
//
// The SDK reads its own settings (here: where to write); nothing it does reports back to the caller.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sd {

class AnalyticsSdk {
 public:
  static constexpr const char* kEventsFile = "analytics_events.jsonl";
  static constexpr std::size_t kMaxFileBytes = 2u * 1024u * 1024u;
  static constexpr std::size_t kRecordLimit = 10000;

  // Starts the SDK: the events file is the data folder's unless SetEventsFile chose one. Calling it again
  // is harmless (one more "initialize" on the record).
  static void Initialize();
  static bool initialized();
  // A design event with this id and no value.
  static void NewDesignEvent(const std::string& eventId);

  // ---- settings and the recorder ----
  static void SetEventsFile(const std::filesystem::path& file);  // empty: the data folder's
  static std::filesystem::path EventsFile();
  // Design event ids in the order they were sent (queued ones included).
  static std::vector<std::string> RecordedEvents();
  static std::size_t RecordedDropped();
  static int InitializeCount();
  // Back to a fresh process: not initialised, nothing queued or recorded, default file.
  static void Reset();
};

}  // namespace sd
