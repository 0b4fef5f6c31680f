#include "platform/sdk/analytics/AnalyticsSdk.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/services/JsonIO.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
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
  bool warned = false;
};

State& S() {
  static State s;
  return s;
}

std::filesystem::path ResolveFile(const State& s) {
  if (!s.file.empty()) return s.file;
  return Services::Get().paths.data / AnalyticsSdk::kEventsFile;
}

// Appends whole lines; a failure is logged once and the events stay in the recorder only.
void Append(State& s, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const std::filesystem::path file = ResolveFile(s);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  for (const auto& l : lines) out << l << '\n';
  out.flush();
  if (!out && !s.warned) {
    s.warned = true;
    Log::Warning("Analytics: cannot write events to " + file.string());
  }
}

}  // namespace

void AnalyticsSdk::Initialize() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  ++s.initCount;
  s.initialized = true;
  Append(s, s.pendingLines);
  s.pendingLines.clear();
}

bool AnalyticsSdk::initialized() {
  std::lock_guard lock(S().mutex);
  return S().initialized;
}

void AnalyticsSdk::NewDesignEvent(const std::string& eventId) {
  State& s = S();
  nlohmann::ordered_json line;
  line["time"] = LocalClock::Format(LocalClock::Get().Now(), "yyyy-MM-ddTHH:mm:ss.fff");
  line["event"] = "design";
  line["id"] = eventId;
  std::lock_guard lock(s.mutex);
  s.recorded.push_back(eventId);
  if (s.initialized) Append(s, {JsonIO::Compact(line)});
  else s.pendingLines.push_back(JsonIO::Compact(line));
}

void AnalyticsSdk::SetEventsFile(const std::filesystem::path& file) {
  std::lock_guard lock(S().mutex);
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

int AnalyticsSdk::InitializeCount() {
  std::lock_guard lock(S().mutex);
  return S().initCount;
}

void AnalyticsSdk::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.initialized = false;
  s.initCount = 0;
  s.file.clear();
  s.pendingLines.clear();
  s.recorded.clear();
  s.warned = false;
}

}  // namespace sd
