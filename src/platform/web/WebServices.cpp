/*
 * Builds the game's service set for a web page and carries its calls over to the page's script.
 * Links, downloads, sharing and vibration are single calls whose non-zero answer means success.
 * Fetches are asynchronous: Start files the callback under a new id, the script reports back
 * through sd_web_fetch_done, Finished moves the callback and its response to a queue, and Poll
 * runs the queued callbacks. Responses are therefore delivered only while something keeps calling
 * Poll.
 */
#include "platform/web/WebServices.h"

#include <emscripten.h>

#include <chrono>
#include <utility>

#include "platform/services/Log.h"

// The browser's side of these calls: library_web.js.
extern "C" {
int sd_web_open_link(const char* url);
int sd_web_download(const void* bytes, int size, const char* fileName, const char* mime);
int sd_web_share(const char* pathsByLine, const char* text);
int sd_web_can_vibrate();
int sd_web_vibrate(int ms);
void sd_web_fetch(int id, const char* url, int cap, int totalTimeoutMs, int lowSpeedBytesPerSec, int lowSpeedSeconds);
void sd_web_fetch_cancel(int id);
}

namespace sd::web {

std::unique_ptr<Services> MakeServices(const std::filesystem::path& home) {
  auto s = std::make_unique<Services>();
  s->paths = Paths::UnderHome(home);
  s->dataFiles = std::make_unique<Files>(s->paths.data);
  s->cacheFiles = std::make_unique<Files>(s->paths.cache);
  s->prefs = std::make_unique<Prefs>(s->paths.config / Services::kPrefsFile);
  s->clock = std::make_unique<LocalClock>();
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  // Mixes the wall clock with the page timer in microseconds (12.345 ms gives 12345), so the seed
  // differs between runs.
  s->random = std::make_unique<Random>(static_cast<std::uint64_t>(now) ^
                                       static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
  s->links = std::make_unique<BrowserLinkOpener>();
  s->http = std::make_unique<FetchHttp>();
  s->gallery = std::make_unique<DownloadGallery>();
  s->share = std::make_unique<BrowserShareSheet>();
  s->haptics = std::make_unique<BrowserHaptics>();
  // The log path is recorded only when the file opened; otherwise logFile keeps its initial value.
  if (Log::OpenFile(s->paths.data / Services::kLogFile)) s->logFile = s->paths.data / Services::kLogFile;
  return s;
}

bool BrowserLinkOpener::Launch(const std::string& url) { return sd_web_open_link(url.c_str()) != 0; }

GalleryResult DownloadGallery::SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                                         const std::string& fileName) {
  if (!IsPlainName(fileName)) return {false, {}, "not a plain file name: " + fileName};
  if (!sd_web_download(pngBytes.data(), static_cast<int>(pngBytes.size()), fileName.c_str(), "image/png"))
    return {false, {}, "the browser refused the download of " + fileName};
  Log::Info("Gallery: " + fileName + " offered as a download (" + album + ")");
  return {true, std::filesystem::path(album) / fileName, {}, true};
}

bool BrowserShareSheet::Share(const std::vector<std::filesystem::path>& files, const std::string& text) {
  std::string lines;
  for (const auto& f : files) {
    // A newline separates paths in the string sent, so a name holding one would read as two files;
    // the whole share is refused before the script is called.
    if (f.string().find('\n') != std::string::npos) return false;
    lines += f.string() + "\n";
  }
  return sd_web_share(lines.c_str(), text.c_str()) != 0;
}

bool BrowserHaptics::Vibrate() { return sd_web_vibrate(40) != 0; }
bool BrowserHaptics::Available() const { return sd_web_can_vibrate() != 0; }

// ---- fetch ----

namespace {
FetchHttp* g_fetch = nullptr;  // the client the script's completions go to
int g_nextId = 1;
}  // namespace

FetchHttp::FetchHttp(HttpOptions options) : options_(options) { g_fetch = this; }

FetchHttp::~FetchHttp() {
  CancelAll();
  // A newer client may have taken over the pointer; destroying the older one must leave that
  // registration alone.
  if (g_fetch == this) g_fetch = nullptr;
}

void FetchHttp::Start(const std::string& url, std::size_t cap, Callback cb) {
  if (!IsWebUrl(url)) {
    HttpResponse r;
    r.error = "only http and https links are fetched";
    // A refused address is queued like a finished transfer, so its callback runs from Poll and
    // never inside the caller's request.
    done_.emplace_back(std::move(cb), std::move(r));
    return;
  }
  const int id = g_nextId++;
  // Filed before the script is called, so a completion finds its entry however early it comes.
  transfers_.emplace(id, std::move(cb));
  sd_web_fetch(id, url.c_str(), static_cast<int>(cap), static_cast<int>(options_.totalTimeoutMs),
               static_cast<int>(options_.lowSpeedBytesPerSec), static_cast<int>(options_.lowSpeedSeconds));
}

void FetchHttp::Finished(int id, int status, const std::string& body, const std::string& error) {
  if (!g_fetch) return;
  auto it = g_fetch->transfers_.find(id);
  if (it == g_fetch->transfers_.end()) return;  // cancelled
  HttpResponse r;
  r.status = status;
  r.error = error;
  // A failed transfer delivers no partial body; an HTTP error status with an empty error text
  // still keeps its body.
  if (error.empty()) r.body = body;
  // The callback is moved out first, because the erase below destroys its entry.
  g_fetch->done_.emplace_back(std::move(it->second), std::move(r));
  g_fetch->transfers_.erase(it);
}

void FetchHttp::Poll() {
  std::vector<std::pair<Callback, HttpResponse>> done;
  done.swap(done_);  // callbacks may start new requests
  for (auto& [cb, response] : done)
    if (cb) cb(response);
}

void FetchHttp::CancelAll() {
  // The script is told while the ids are still known; the dropped callbacks are never run.
  for (const auto& [id, cb] : transfers_) sd_web_fetch_cancel(id);
  transfers_.clear();
  done_.clear();
}

}  // namespace sd::web

extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_fetch_done(int id, int status, const char* body, int size,
                                                       const char* error) {
  // The explicit size keeps zero bytes inside binary bodies such as pictures; a null error becomes
  // empty text, which Finished takes as no error.
  sd::web::FetchHttp::Finished(id, status, std::string(body ? body : "", body ? static_cast<size_t>(size) : 0),
                               error ? error : "");
}
