// The headless runner: plays the game from its first scene on the headless backend, follows a script and
// writes a JSON report. `styleduel-sim` is a thin main() over Main(); scenario tests call Run() in-process.
//
//   styleduel-sim [--seed N] [--home DIR] [--report FILE] SCRIPT
//
// Script: one command a line, `#` starts a comment (outside double quotes). Targets are scene paths
// ("/Canvas/Panel/Play"), field paths rooted at a component type of the active or the persistent scene
// ("ModeSelection.StartBtn", "CasualMode.dressList[1]"), at a record the game exposes with RegisterRecord
// ("SaveData.Coins"), or a preference ("prefs:TotalCoins"). A target with spaces goes in double quotes.
//
//   tap TARGET                     press and release at the target's centre (nothing if it is hidden)
//   drag TARGET X Y [X Y ...]      press on the target, move through logical points (top-left, y down), release
//   type TARGET TEXT               put TEXT in the input field on the target and end the edit
//   call Class.Operation(args)     run a registered operation with constant arguments (JSON-ish), then a frame
//   load SCENE                     open a scene by name and run the frame that opens it
//   wait SECONDS                   run the loop for that much game time
//   until scene NAME | active TARGET | inactive TARGET [TIMEOUT]   run until true (TIMEOUT game s, default 60)
//   print TARGET                   record a value (see Describe in Runner.cpp) with the game and real time
//   set TARGET VALUE               set a field, record value, preference or (bool) an object's active state
//   ads NETWORK KIND OUTCOME       script the simulated ad networks (through the ads layer's hook)
//   capture FILE                   write the current frame as a PNG
//
// Report keys: ok, error, scene, time, prints, save, prefs, log, analytics, ads, sounds, files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Registry.h"

namespace sd::sim {

using Json = nlohmann::ordered_json;

struct Options {
  std::optional<uint64_t> seed;       // --seed: Random::Seed after the services are set up
  std::filesystem::path home;         // --home: empty = a fresh temporary folder, removed afterwards
  std::filesystem::path report;       // --report: empty = stdout
  std::filesystem::path script;       // SCRIPT
  std::filesystem::path captureBase;  // relative capture files go here (empty = current folder)
  std::string firstScene;             // in-process only: open this scene instead of build.json's first
};

// Parses the command line; false and `error` (with the usage) when it is wrong.
bool ParseArgs(int argc, const char* const* argv, Options& out, std::string& error);

struct Result {
  bool ok = false;
  std::string error;  // empty when ok
  Json report;
  int exitCode() const { return ok ? 0 : 1; }
};

// Runs `scriptText` on a freshly booted game (services under options.home, headless backend). The script
// file in `options` is not read; `options.report` is not written.
Result Run(const std::string& scriptText, const Options& options);

// The whole command: parses argv, reads the script, runs it, writes the report. Returns the exit code
// (0 ran to the end, 1 a command failed, 2 a bad command line).
int Main(int argc, const char* const* argv);

// ---- hooks the game's own layers fill (static registration) ----

// A record reachable as a target root ("SaveData", "GameManager"): returns a handle on the live instance.
using RecordGetter = std::function<ValueRef()>;
void RegisterRecord(const std::string& name, RecordGetter getter);

// Extra report sections: each returns a JSON array. `files` entries are added to the gallery's and the
// share sheet's recorded paths.
struct ReportSourceTable {
  std::function<Json()> analytics;  // design event ids, in order
  std::function<Json()> ads;        // every SDK call and event, in order
  std::function<Json()> files;      // more picture paths
};
ReportSourceTable& ReportSources();

// `ads NETWORK KIND OUTCOME`: returns false with `error` for a command the ads layer refuses.
using AdsCommand = std::function<bool(const std::string& network, const std::string& kind, const std::string& outcome,
                                      std::string& error)>;
void SetAdsCommand(AdsCommand fn);

// Runs after the services are set up and before the first scene opens, on every run (the ads layer installs
// its simulated networks there; the shell resets its process records).
void AddBootHook(std::function<void()> hook);
// Runs those hooks, for programs that boot the game on the headless backend themselves (the benchmarks).
void RunBootHooks();

}  // namespace sd::sim
