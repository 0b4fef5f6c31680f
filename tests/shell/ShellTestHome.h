// A fresh game home for shell tests: test services under a temp folder, the process records reset, the log
// captured from a clean slate. Removed again when the test ends.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd::testing {

class ShellTestHome {
 public:
  ShellTestHome() {
    static std::atomic<int> counter{0};
    home_ = std::filesystem::temp_directory_path() /
            ("sd-shell-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(home_);
    services_ = Services::ForTests(home_);
    services_->Install();
    ResetProcessRecords();
    Log::ClearCapture();
  }
  ~ShellTestHome() {
    ResetProcessRecords();
    services_.reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path data() const { return services_->paths.data; }
  std::filesystem::path saveFile() const { return data() / "SavedGame.json"; }
  Services& services() { return *services_; }

 private:
  std::filesystem::path home_;
  std::unique_ptr<Services> services_;
};

}  // namespace sd::testing
