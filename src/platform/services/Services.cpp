/*
 * Builds a set of services, registers it process-wide and takes it down again. The two factories
 * only fill a set; the services' own Get() reach its members once Install() has handed out raw
 * pointers, while the set keeps ownership. g_services marks the installed set and decides whether
 * Uninstall() has anything to clear. With nothing installed, Get() builds and installs a test set
 * by itself.
 */
#include "platform/services/Services.h"

#include <unistd.h>

#include <chrono>
#include <system_error>

#include "platform/services/Log.h"

namespace sd {

namespace {
Services* g_services = nullptr;
}  // namespace

#ifndef __EMSCRIPTEN__  // the page's set is web::MakeServices (platform/web)
std::unique_ptr<Services> Services::Desktop(const Paths& paths) {
  auto s = std::make_unique<Services>();
  s->paths = paths;
  s->dataFiles = std::make_unique<Files>(paths.data);
  s->cacheFiles = std::make_unique<Files>(paths.cache);
  // The log first: what loading the preferences finds goes to the game's log, not only to stderr.
  if (Log::OpenFile(paths.data / kLogFile)) s->logFile = paths.data / kLogFile;
  s->prefs = std::make_unique<Prefs>(paths.config / kPrefsFile);
  s->clock = std::make_unique<LocalClock>();
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The process id goes into the high 32 bits, so two processes started on the same clock tick
  // still get different seeds.
  s->random = std::make_unique<Random>(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(getpid()) << 32));
  s->links = std::make_unique<DesktopLinkOpener>();
  s->http = std::make_unique<CurlHttp>();
  s->gallery = std::make_unique<DesktopGallery>(
      std::function<std::filesystem::path()>([fallback = paths.pictures] { return Paths::UserPicturesDir(fallback); }));
  s->share = std::make_unique<DesktopShareSheet>();
  s->haptics = std::make_unique<DesktopHaptics>();
  return s;
}
#endif

std::unique_ptr<Services> Services::ForTests(const std::filesystem::path& home) {
  auto s = std::make_unique<Services>();
  s->paths = Paths::UnderHome(home);
  s->dataFiles = std::make_unique<Files>(s->paths.data);
  s->cacheFiles = std::make_unique<Files>(s->paths.cache);
  // Capture is on before the preferences load, so what loading them logs is held in memory too.
  Log::SetCapture(true);
  if (Log::OpenFile(s->paths.data / kLogFile)) s->logFile = s->paths.data / kLogFile;
  s->prefs = std::make_unique<Prefs>(s->paths.config / kPrefsFile);
  s->clock = std::make_unique<LocalClock>();
  s->clock->SetFixed(LocalClock::TimePoint(std::chrono::seconds(kTestEpochSeconds)));
  s->random = std::make_unique<Random>(Random::kDefaultSeed);
  s->links = std::make_unique<RecordingLinkOpener>();
  s->http = std::make_unique<ScriptedHttp>();
  s->gallery = std::make_unique<RecordingGallery>(s->paths.pictures);
  s->share = std::make_unique<RecordingShareSheet>();
  s->haptics = std::make_unique<RecordingHaptics>();
  return s;
}

Services* Services::Current() { return g_services; }

Services& Services::Get() {
  if (g_services) return *g_services;
  static std::unique_ptr<Services> fallback;
  // Built once and kept; a later call with nothing installed puts this same set back.
  if (!fallback) {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    fallback = ForTests(tmp / ("StyleDuel-unset-" + std::to_string(getpid())));
    Log::Warning("Services: used before set-up; running on temporary stand-ins under " + fallback->paths.data.parent_path().string());
  }
  fallback->Install();
  return *fallback;
}

// Registers the pointers as they are now: after swapping a member of an installed set, call this
// again, or the old pointer stays registered.
void Services::Install() {
  g_services = this;
  Prefs::SetInstance(prefs.get());
  LocalClock::SetInstance(clock.get());
  Random::SetInstance(random.get());
  LinkOpener::SetInstance(links.get());
  Http::SetInstance(http.get());
  Gallery::SetInstance(gallery.get());
  ShareSheet::SetInstance(share.get());
  Haptics::SetInstance(haptics.get());
}

void Services::Uninstall() {
  // If B was installed over A, destroying A must leave B's registrations alone.
  if (g_services != this) return;
  g_services = nullptr;
  Prefs::SetInstance(nullptr);
  LocalClock::SetInstance(nullptr);
  Random::SetInstance(nullptr);
  LinkOpener::SetInstance(nullptr);
  Http::SetInstance(nullptr);
  Gallery::SetInstance(nullptr);
  ShareSheet::SetInstance(nullptr);
  Haptics::SetInstance(nullptr);
}

Services::~Services() {
  // Unregister first, while the members still exist, so no Get() is left pointing at a destroyed
  // service. The log closes only if it is still this set's file, as another set may have opened
  // its own since.
  Uninstall();
  if (http) http->CancelAll();
  if (!logFile.empty() && Log::FilePath() == logFile) Log::CloseFile();
}

}  // namespace sd
