// The process's service instances in one place, and the two ways to set them up.
//
//   auto services = sd::Services::Desktop(sd::Paths::Desktop());   // the game
//   auto services = sd::Services::ForTests(tempDir);               // tests, the headless runner
//
// Install() makes a set the process-wide one: Services::Get(), and each service's own Get() (Prefs::Get(),
// Random::Get(), LocalClock::Get(), LinkOpener::Get(), Http::Get(), Gallery::Get(), ShareSheet::Get(),
// Haptics::Get()) then answer with its members. The set must outlive its installation; Uninstall() (or the
// destructor of the installed set) puts the fallbacks back. A member may be swapped for another implementation
// before Install() (e.g. the runner giving a real CurlHttp to a test set). The log is a static facade: both
// set-ups open data/styleduel.log; ForTests() also turns the in-memory capture on.
//
// Http is polled by the main loop: engine.AddFrameHook([] { sd::Http::Get().Poll(); }) or an equivalent call
// once per frame; completions run inside that call.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/Files.h"
#include "platform/services/Gallery.h"
#include "platform/services/Haptics.h"
#include "platform/services/Http.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Paths.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/services/ShareSheet.h"

namespace sd {

struct Services {
  Paths paths;
  std::unique_ptr<Files> dataFiles;   // relative to paths.data
  std::unique_ptr<Files> cacheFiles;  // relative to paths.cache
  std::unique_ptr<Prefs> prefs;       // paths.config / "prefs.json"
  std::unique_ptr<LocalClock> clock;
  std::unique_ptr<Random> random;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<Http> http;
  std::unique_ptr<Gallery> gallery;
  std::unique_ptr<ShareSheet> share;
  std::unique_ptr<Haptics> haptics;
  std::filesystem::path logFile;  // the log file this set opened; its destructor closes it if still open

  static constexpr const char* kPrefsFile = "prefs.json";
  static constexpr const char* kLogFile = "styleduel.log";
  // 2024-05-01 12:00:00 UTC, the fixed clock of ForTests().
  static constexpr long long kTestEpochSeconds = 1714564800;

  // Real folders, xdg-open, libcurl, system clock, a seed from the clock; log to stderr and data/styleduel.log.
  static std::unique_ptr<Services> Desktop(const Paths& paths);
  // Everything under `home` (Paths::UnderHome), recorders for links, gallery, share and haptics, scripted HTTP,
  // a fixed clock and the default seed; the log captured in memory (and written to data/styleduel.log).
  static std::unique_ptr<Services> ForTests(const std::filesystem::path& home);

  // The installed set, or nullptr.
  static Services* Current();
  // The installed set. Before any Install() it is a fallback ForTests() set under the temp folder (with a
  // warning in the log), so early callers never crash.
  static Services& Get();
  void Install();
  void Uninstall();
  ~Services();
};

}  // namespace sd
