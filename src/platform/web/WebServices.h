// The browser's services: the game's folders in the browser's storage (IndexedDB, see WebStorage.h), HTTP
// through fetch, the picture saved as a download, the share sheet where the browser has one, links in a new
// tab, vibration where there is one. Built by Services::Web (the web's counterpart of Services::Desktop).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/Gallery.h"
#include "platform/services/Haptics.h"
#include "platform/services/Http.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"

namespace sd::web {

// The set the page runs on: everything under `home` (the folder WebStorage keeps in IndexedDB).
std::unique_ptr<Services> MakeServices(const std::filesystem::path& home);

// A new tab (the link already passed LinkOpener's check of a web link).
class BrowserLinkOpener : public LinkOpener {
 protected:
  bool Launch(const std::string& url) override;
};

// The PNG offered to the player as a download named `fileName`.
class DownloadGallery : public Gallery {
 public:
  using Gallery::SaveImage;
  GalleryResult SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                          const std::string& fileName) override;
};

// The browser's share sheet with the files where it can share files, else each file as a download.
class BrowserShareSheet : public ShareSheet {
 public:
  bool Share(const std::vector<std::filesystem::path>& files, const std::string& text) override;
};

class BrowserHaptics : public Haptics {
 public:
  bool Vibrate() override;
  bool Available() const override;
};

// GET through the browser's fetch with the desktop client's rules: http/https only (redirects too, at most
// `maxRedirects`, which the browser follows itself and reports), the total time-out, and the body cap, checked
// on the stream as it arrives so a body of unknown length stops at the cap. Callbacks run from Poll().
class FetchHttp : public Http {
 public:
  explicit FetchHttp(HttpOptions options = {});
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  void GetText(const std::string& url, Callback cb) override { Start(url, options_.maxTextBytes, std::move(cb)); }
  void GetBytes(const std::string& url, Callback cb) override { Start(url, options_.maxBytesBytes, std::move(cb)); }
  void Poll() override;
  std::size_t Pending() const override { return transfers_.size() + done_.size(); }
  void CancelAll() override;

  // Called from the page's script when a transfer ends (not for game code).
  static void Finished(int id, int status, const std::string& body, const std::string& error);

 private:
  void Start(const std::string& url, std::size_t cap, Callback cb);
  HttpOptions options_;
  std::map<int, Callback> transfers_;  // by the script's transfer id
  std::vector<std::pair<Callback, HttpResponse>> done_;
};

}  // namespace sd::web
