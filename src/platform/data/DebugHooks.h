// What a debugging host (the headless runner, the benchmarks) may ask of the game, registered by the
// game's own layers from static initialisers. The game never knows who listens: the shipped build has no
// host, and the registrations only fill a few tables.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/data/Registry.h"

namespace sd::debug {

// A record a host may address by name ("SaveData", "GameManager"): returns a handle on the live instance.
using RecordGetter = std::function<ValueRef()>;
void RegisterRecord(const std::string& name, RecordGetter getter);
const std::map<std::string, RecordGetter>& Records();

// Extra sections of a host's report: each returns a JSON array. `files` lists more picture paths.
struct ReportSourceTable {
  std::function<Json()> analytics;  // design event ids, in order
  std::function<Json()> ads;        // every SDK call and event, in order
  std::function<Json()> files;      // more picture paths
};
ReportSourceTable& ReportSources();

// Runs after the services are set up and before the first scene opens, whenever a host boots a fresh game
// (the shell resets its process records there).
void AddBootHook(std::function<void()> hook);
void RunBootHooks();

}  // namespace sd::debug
