/*
 * Turns each design event into a JSON line and either appends it to the events file or, before
 * Initialize, queues it. All the state sits in one object behind one mutex, which the public
 * methods take before touching it. The private helpers expect the caller to hold that mutex. The
 * in-memory recorder is filled on both paths, so it doesn't depend on the file being writable.
 */
#include "platform/sdk/analytics/AnalyticsSdk.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/services/JsonIO.h"
#include "platform/services/KeepRecent.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
#include "platform/services/RotatingFile.h"
#include "platform/services/Services.h"

namespace sd {

namespace {

struct State {
  std::mutex mutex;
  bool initialized = false;
  int initCount = 0;
  std::filesystem::path file;  // chosen file; empty = the data folder's
  std::vector<std::string> pendingLines;
  std::vector<std::string> recorded;
  std::size_t dropped = 0;
  bool warned = false;
};

// Built on first use, so code running during static initialisation can already send events.
State& S() {
  static State s;
  return s;
}

// Must not lock: callers already hold the mutex, and std::mutex is not recursive.
std::filesystem::path ResolveFile(const State& s) {
  if (!s.file.empty()) return s.file;
  return Services::Get().paths.data / AnalyticsSdk::kEventsFile;
}

// Appends whole lines; a failure is logged once and the events stay in the recorder only.
void Append(State& s, const std::vector<std::string>& lines) {
  // Leaves early so that an Initialize with nothing queued doesn't open the file.
  if (lines.empty()) return;
  const std::filesystem::path file = ResolveFile(s);
  // Opened for each batch: events are few, and the data folder may change between runs in one process.
  RotatingFile out;
  std::string error;
  bool ok = out.Open(file, AnalyticsSdk::kMaxFileBytes, &error);
  // Once the open or one append fails, the rest of the batch is skipped.
  for (const auto& l : lines) ok = ok && out.Append(l + '\n');
  if (!ok && !s.warned) {
    s.warned = true;
    Log::Warning("Analytics: cannot write events to " + file.string() + (error.empty() ? "" : " (" + error + ")"));
  }
}

}  // namespace

void AnalyticsSdk::Initialize() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  ++s.initCount;
  s.initialized = true;
  // Written under the lock, so an event sent meanwhile from another thread waits and lands after
  // the queued ones.
  Append(s, s.pendingLines);
  s.pendingLines.clear();
}

bool AnalyticsSdk::initialized() {
  std::lock_guard lock(S().mutex);
  return S().initialized;
}

void AnalyticsSdk::NewDesignEvent(const std::string& eventId) {
  State& s = S();
  // The ordered type keeps time, event, id in this order; the plain json type would sort the keys
  // by name.
  nlohmann::ordered_json line;
  // Stamped when the event is sent, so a queued line keeps its own time rather than that of
  // Initialize.
  line["time"] = LocalClock::Format(LocalClock::Get().Now(), "yyyy-MM-ddTHH:mm:ss.fff");
  line["event"] = "design";
  line["id"] = eventId;
  std::lock_guard lock(s.mutex);
  s.recorded.push_back(eventId);
  KeepRecent(s.recorded, AnalyticsSdk::kRecordLimit, s.dropped);
  if (s.initialized) Append(s, {JsonIO::Compact(line)});
  else s.pendingLines.push_back(JsonIO::Compact(line));
}

void AnalyticsSdk::SetEventsFile(const std::filesystem::path& file) {
  std::lock_guard lock(S().mutex);
  // Takes effect from the next batch. Queued lines go to the file in force when Initialize runs,
  // not the one set when they were sent.
  S().file = file;
}

std::filesystem::path AnalyticsSdk::EventsFile() {
  std::lock_guard lock(S().mutex);
  return ResolveFile(S());
}

std::vector<std::string> AnalyticsSdk::RecordedEvents() {
  std::lock_guard lock(S().mutex);
  return S().recorded;
}

std::size_t AnalyticsSdk::RecordedDropped() {
  std::lock_guard lock(S().mutex);
  return S().dropped;
}

int AnalyticsSdk::InitializeCount() {
  std::lock_guard lock(S().mutex);
  return S().initCount;
}

void AnalyticsSdk::Reset() {
  State& s = S();
  // Fields are cleared one by one because the mutex, held here, makes State unassignable. Queued
  // lines are dropped unwritten, and lines already on disk stay there.
  std::lock_guard lock(s.mutex);
  s.initialized = false;
  s.initCount = 0;
  s.file.clear();
  s.pendingLines.clear();
  s.recorded.clear();
  s.dropped = 0;
  s.warned = false;
}

}  // namespace sd
