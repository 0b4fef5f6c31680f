/*
 * Fetches web resources in the background: a request is only queued, and its callback runs later
 * inside Poll(). CurlHttp drives libcurl's multi interface, keeping running requests in transfers_
 * and those it turned down in refused_, so both outcomes reach the caller the same way.
 * ScriptedHttp answers from a prepared table through the same queue-then-Poll path. Http::Get()
 * hands out the installed client, or a scripted one while there is none.
 */
#include "platform/services/Http.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/services/Log.h"

namespace sd {

namespace {

Http* g_http = nullptr;

}  // namespace

bool Http::IsWebUrl(const std::string& url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

Http& Http::Get() {
  static ScriptedHttp fallback;  // answers 404 to everything until the set-up installs a client
  return g_http ? *g_http : fallback;
}

// The pointer is kept but not owned, so the client must outlive its use here; null brings the
// fallback back.
void Http::SetInstance(Http* http) { g_http = http; }

// ---- libcurl client ----
#ifndef __EMSCRIPTEN__

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::size_t cap = 0;
  bool overflow = false;
  Callback cb;
  HttpResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  // Enforces the cap here: CURLOPT_MAXFILESIZE only sees a declared length, not a chunked body.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // With a cap of 100 and 90 bytes held, a chunk of 20 is dropped whole. The flag lets Poll tell
    // this from other write errors.
    if (t->response.body.size() + n > t->cap) {
      t->overflow = true;
      return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    t->response.body.append(data, n);
    return n;
  }
};

CurlHttp::CurlHttp(HttpOptions options) : options_(options) {
  static std::once_flag once;
  // libcurl's global set-up is per process, so several clients share one call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("Http: curl_multi_init failed; downloads will fail");
}

CurlHttp::~CurlHttp() {
  CancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttp::GetText(const std::string& url, Callback cb) { Start(url, options_.maxTextBytes, std::move(cb)); }
void CurlHttp::GetBytes(const std::string& url, Callback cb) { Start(url, options_.maxBytesBytes, std::move(cb)); }

void CurlHttp::Start(const std::string& url, std::size_t cap, Callback cb) {
  // Refusals wait for the next Poll, so a callback never runs inside GetText or GetBytes.
  auto refuse = [&](std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    refused_.emplace_back(std::move(cb), std::move(r));
  };
  if (!IsWebUrl(url)) return refuse("only http and https links are fetched");
  if (!multi_) return refuse("HTTP client unavailable");
  // On the heap because libcurl keeps raw pointers to the Transfer and its error buffer, which
  // must stay valid while transfers_ grows.
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) return refuse("curl_easy_init failed");
  t->url = url;
  t->cap = cap;
  t->cb = std::move(cb);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSec);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: the string forms
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // Redirects are followed inside libcurl, where IsWebUrl does not see them; the protocol lists
  // above keep them to http and https.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "StyleDuel/1.0");
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("cannot start the transfer");
  transfers_.push_back(std::move(t));
}

void CurlHttp::Poll() {
  // Deliver refusals first; callbacks may start new requests, so work on a moved-out list.
  std::vector<std::pair<Callback, HttpResponse>> done;
  done.swap(refused_);

  if (multi_ && !transfers_.empty()) {
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->easy == e; });
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      transfers_.erase(it);
      curl_multi_remove_handle(m, e);
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      t->response.status = static_cast<int>(status);
      const CURLcode result = msg->data.result;
      // Tested before the general failure, because a transfer stopped by Write would otherwise be
      // reported as a plain write error. A 404 is no failure here: it arrives with its status and
      // body.
      if (t->overflow || result == CURLE_FILESIZE_EXCEEDED) {
        t->response.error = "body larger than " + std::to_string(t->cap) + " bytes";
        t->response.body.clear();
      } else if (result != CURLE_OK) {
        t->response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
        t->response.body.clear();
      }
      done.emplace_back(std::move(t->cb), std::move(t->response));
    }
  }
  // Runs after the lists are settled: a request started by a callback goes into transfers_ or
  // refused_ and is answered by a later Poll.
  for (auto& [cb, response] : done)
    if (cb) cb(response);
}

void CurlHttp::Wait(int maxMs) {
  // With only refusals pending it returns at once, so Poll can deliver them without delay.
  if (!multi_ || transfers_.empty() || maxMs <= 0) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, nullptr);
}

std::size_t CurlHttp::Pending() const { return transfers_.size() + refused_.size(); }

void CurlHttp::CancelAll() {
  // Each transfer leaves the multi handle before clear() frees it. The callbacks of dropped
  // requests are not called.
  for (auto& t : transfers_)
    if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  refused_.clear();
}

#endif  // __EMSCRIPTEN__

// ---- scripted client ----

void ScriptedHttp::Queue(const std::string& url, Callback cb) {
  requested.push_back(url);
  auto it = script_.find(url);
  HttpResponse r;
  // Copied when the request is made, so later changes to script_ do not alter an answer already
  // queued.
  if (it != script_.end()) r = it->second;
  else r.status = 404;
  queue_.emplace_back(std::move(cb), std::move(r));
}

void ScriptedHttp::Poll() {
  std::vector<std::pair<Callback, HttpResponse>> done;
  // Swapped out first, so a request queued by a callback waits for the next Poll instead of
  // changing the list being walked.
  done.swap(queue_);
  for (auto& [cb, response] : done)
    if (cb) cb(response);
}

}  // namespace sd
