// HTTP GET of a text or an image body. The curl client runs libcurl's multi interface and does its work in
// Poll(), which the main loop calls once per frame, so every completion callback runs on the main loop.
// Only http/https (redirects too, at most 3), connect and total time-outs, a low-speed limit, and a body size
// cap that also stops chunked bodies of unknown length.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sd {

struct HttpResponse {
  int status = 0;      // HTTP status (0 when no response arrived)
  std::string body;    // text or raw bytes
  std::string error;   // empty when the transfer itself succeeded
  // A transfer that finished with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long lowSpeedBytesPerSec = 64;  // below this for lowSpeedSeconds: abort
  long lowSpeedSeconds = 15;
  std::size_t maxTextBytes = 1u * 1024u * 1024u;
  std::size_t maxBytesBytes = 8u * 1024u * 1024u;
  int maxRedirects = 3;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~Http() = default;

  // The callback runs exactly once, from Poll() (never inside the Get call), unless CancelAll() comes first.
  virtual void GetText(const std::string& url, Callback cb) = 0;
  virtual void GetBytes(const std::string& url, Callback cb) = 0;
  // Advances transfers and delivers finished ones. Called once per frame by the main loop.
  virtual void Poll() = 0;
  virtual std::size_t Pending() const = 0;
  // Drops every transfer without calling back (scene teardown, shutdown).
  virtual void CancelAll() = 0;

  static Http& Get();
  static void SetInstance(Http* http);
  // Whether `url` is an http or https address (any case), the only kind a client fetches.
  static bool IsWebUrl(const std::string& url);
};

#ifndef __EMSCRIPTEN__  // the browser's build fetches through the browser (platform/web)
class CurlHttp : public Http {
 public:
  explicit CurlHttp(HttpOptions options = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  void GetText(const std::string& url, Callback cb) override;
  void GetBytes(const std::string& url, Callback cb) override;
  void Poll() override;
  std::size_t Pending() const override;
  void CancelAll() override;

  // Sleeps until a transfer has news or `maxMs` passes (tests and the headless runner; the game just polls).
  void Wait(int maxMs);
  const HttpOptions& options() const { return options_; }

 private:
  struct Transfer;
  void Start(const std::string& url, std::size_t cap, Callback cb);
  HttpOptions options_;
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<Callback, HttpResponse>> refused_;  // delivered on the next Poll
};
#endif

// Answers requests from a script (tests, the headless runner): a URL's response is handed out on Poll.
// Unscripted URLs answer status 404.
class ScriptedHttp : public Http {
 public:
  void Script(const std::string& url, HttpResponse response) { script_[url] = std::move(response); }
  std::vector<std::string> requested;  // every URL asked for, in order

  void GetText(const std::string& url, Callback cb) override { Queue(url, std::move(cb)); }
  void GetBytes(const std::string& url, Callback cb) override { Queue(url, std::move(cb)); }
  void Poll() override;
  std::size_t Pending() const override { return queue_.size(); }
  void CancelAll() override { queue_.clear(); }

 private:
  void Queue(const std::string& url, Callback cb);
  std::map<std::string, HttpResponse> script_;
  std::vector<std::pair<Callback, HttpResponse>> queue_;
};

}  // namespace sd
