/*
 * Keeps the tables behind the debugging hooks. Each one is a function-local static, built on first
 * use, so static initialisers in other source files can register entries whatever order they run
 * in.
 */
#include "platform/data/DebugHooks.h"

#include <vector>

namespace sd::debug {

namespace {
std::map<std::string, RecordGetter>& RecordTable() {
  static std::map<std::string, RecordGetter> records;
  return records;
}
std::vector<std::function<void()>>& BootHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void RegisterRecord(const std::string& name, RecordGetter getter) { RecordTable()[name] = std::move(getter); }
const std::map<std::string, RecordGetter>& Records() { return RecordTable(); }

ReportSourceTable& ReportSources() {
  static ReportSourceTable table;
  return table;
}

void AddBootHook(std::function<void()> hook) { BootHooks().push_back(std::move(hook)); }
void RunBootHooks() {
  for (auto& hook : BootHooks()) hook();
}

}  // namespace sd::debug
