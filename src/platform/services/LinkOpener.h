// Opens web pages in the system's browser. Only http and https links are opened; a store link
// (market://details?id=...) is mapped to its https store page; anything else is refused with a log line.
// The desktop opener starts `xdg-open <url>` directly (argv, no shell), detached from the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace sd {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // True when the link was accepted and handed to the system.
  bool Open(std::string_view url);

  // The link that would be opened, or empty when it is refused: scheme http/https (any case) with a host,
  // no spaces or control characters; market://details?id=X -> https://play.google.com/store/apps/details?id=X.
  static std::optional<std::string> Normalise(std::string_view url);

  static LinkOpener& Get();
  static void SetInstance(LinkOpener* opener);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

class DesktopLinkOpener : public LinkOpener {
 public:
  // `program` is looked up on PATH; tests point it at a stand-in.
  explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopLinkOpener() override;

  // The exact argv the opener starts for a link.
  std::vector<std::string> ArgvFor(const std::string& url) const { return {program_, url}; }
  // Waits for every started opener to end (tests); normally children are reaped on the next Open.
  void WaitAll();

 protected:
  bool Launch(const std::string& url) override;

 private:
  void Reap(bool block);
  std::string program_;
  std::vector<pid_t> children_;
};

// Records what would be opened (tests, the headless runner).
class RecordingLinkOpener : public LinkOpener {
 public:
  std::vector<std::string> opened;

 protected:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace sd
