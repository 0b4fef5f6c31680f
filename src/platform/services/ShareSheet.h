// Handing pictures (and a line of text) to the system's share sheet. The desktop has none: it opens the first
// file with the desktop's opener (`xdg-open <file>`, argv, no shell) so the player sees it and can pass it on.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sd {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // True when the share was handed over. Missing files are refused with a log line.
  virtual bool Share(const std::vector<std::filesystem::path>& files, const std::string& text) = 0;

  static ShareSheet& Get();
  static void SetInstance(ShareSheet* share);
};

class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopShareSheet() override;
  bool Share(const std::vector<std::filesystem::path>& files, const std::string& text) override;
  void WaitAll();

 private:
  void Reap(bool block);
  std::string program_;
  std::vector<pid_t> children_;
};

class RecordingShareSheet : public ShareSheet {
 public:
  struct Shared {
    std::vector<std::filesystem::path> files;
    std::string text;
  };
  bool Share(const std::vector<std::filesystem::path>& files, const std::string& text) override {
    shared.push_back({files, text});
    return true;
  }
  std::vector<Shared> shared;
};

}  // namespace sd
