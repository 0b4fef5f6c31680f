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
//   wheel TARGET NOTCHES           turn the mouse wheel over the target's centre (negative: down), then a frame
//   type TARGET TEXT               put TEXT in the input field on the target and end the edit
//   call Class.Operation(args)     run a registered operation with constant arguments (JSON-ish), then a frame
//   load SCENE                     open a scene by name and run the frame that opens it
//   wait SECONDS                   run the loop for that much game time (0 to 1e6)
//   until scene NAME | active TARGET | inactive TARGET [TIMEOUT]   run until true (TIMEOUT game s, default 60)
//   print TARGET                   record a value (see Describe in Runner.cpp) with the game and real time
//   set TARGET VALUE               set a field, record value, preference or (bool) an object's active state
//   ads NETWORK KIND OUTCOME       script the simulated ad networks (through the ads layer's hook)
//   capture FILE                   write the current frame as a PNG
//   mark NAME                      note the frame count under NAME in the report's "marks" (timing a stretch)
//   labels NAME                    check every label the frame draws shows its whole text (platform/ui/
//                                  LabelCheck.h): one entry of the report's "labels" under NAME
//   app EVENT                      the system's word, then a frame: background, foreground (a phone), focuslost,
//                                  focusgained, minimise, restore (a window); a suspended game's `wait` runs frames
//   open FILE                      hand the game a file as a drop on the window would ("data/...", "cache/...",
//                                  "pictures/..." name the run's folders)
//
// Numbers out of their range (a wait or time-out over 1e6 s, a drag point beyond 1e5, an index over 1e9, a
// preference int outside int) are an error of the line, never wrapped round. An unusable --home (a file, a
// folder the game cannot write) exits 2 with a message.
//
// Report keys: ok, error, scene, time, realTime, prints, save, prefs, log, analytics, ads, sounds, files,
// dropped, marks, labels. The recorders behind log, sounds, ads and analytics keep their most recent entries only (tens
// of thousands), so a long run holds flat memory; `dropped` counts what each let go. Each print holds line,
// target, value, and the game and real time it was taken at (time, realTime). Each labels entry holds line,
// name, scene, checked (how many labels with a text were measured) and faults (path, text, why).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DebugHooks.h"
#include "platform/data/Registry.h"

namespace sd {
class Backend;
class HeadlessBackend;
}  // namespace sd

namespace sd::sim {

using Json = nlohmann::ordered_json;

struct Options {
  std::optional<uint64_t> seed;       // --seed: Random::Seed after the services are set up
  std::filesystem::path home;         // --home: empty = a fresh temporary folder, removed afterwards
  std::filesystem::path report;       // --report: empty = stdout
  std::filesystem::path script;       // SCRIPT
  std::filesystem::path captureBase;  // relative capture files go here (empty = current folder)
  std::string firstScene;             // in-process only: open this scene instead of build.json's first
  std::filesystem::path extraScenes;  // in-process only: fixture scenes added to the build (BootOptions)
  std::function<void(int line)> afterLine;  // in-process only: called after each script line that ran
  // In-process only (benchmarks): every frame is drawn, as a window draws it, and `afterFrame` runs after each.
  bool drawEveryFrame = false;
  std::function<void()> afterFrame;
  // In-process only (benchmarks): the game runs on the backend this makes around the runner's own (a real
  // window that draws and shows the frames, the runner's input and reports kept).
  std::function<std::unique_ptr<Backend>(HeadlessBackend& headless)> wrapBackend;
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

// ---- hooks ----
// The game's layers register records, report sources and boot hooks through platform/data/DebugHooks.h
// (the shipped game knows nothing of the runner); these are the same tables under the runner's names.

using RecordGetter = debug::RecordGetter;
inline void RegisterRecord(const std::string& name, RecordGetter getter) {
  debug::RegisterRecord(name, std::move(getter));
}
using ReportSourceTable = debug::ReportSourceTable;
inline ReportSourceTable& ReportSources() { return debug::ReportSources(); }

// `ads NETWORK KIND OUTCOME`: returns false with `error` for a command the ads layer refuses (src/sim/AdsHooks.cpp).
using AdsCommand = std::function<bool(const std::string& network, const std::string& kind, const std::string& outcome,
                                      std::string& error)>;
void SetAdsCommand(AdsCommand fn);

// Runs after the services are set up and before the first scene opens, on every run.
inline void AddBootHook(std::function<void()> hook) { debug::AddBootHook(std::move(hook)); }
// Runs those hooks, for programs that boot the game on the headless backend themselves (the benchmarks).
inline void RunBootHooks() { debug::RunBootHooks(); }

}  // namespace sd::sim
