/*
 * Passes a share to an external program and remembers the child's pid so it can be reaped later.
 * Share() collects children that have ended, checks that each path is a regular file, then starts
 * the program on the first one. Until an instance is set, a recording sheet answers and starts
 * nothing.
 */
#include "platform/services/ShareSheet.h"

#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/Spawn.h"

namespace sd {

namespace {
ShareSheet* g_share = nullptr;
}

ShareSheet& ShareSheet::Get() {
  static RecordingShareSheet fallback;
  return g_share ? *g_share : fallback;
}

void ShareSheet::SetInstance(ShareSheet* share) { g_share = share; }

// Does not wait, so a viewer that is still open does not hold up shutdown.
DesktopShareSheet::~DesktopShareSheet() { Reap(false); }

bool DesktopShareSheet::Share(const std::vector<std::filesystem::path>& files, const std::string& text) {
  Reap(false);
  if (files.empty()) {
    Log::Warning("ShareSheet: nothing to share");
    return false;
  }
  for (const auto& f : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec)) {
      Log::Warning("ShareSheet: " + f.string() + " does not exist");
      return false;
    }
  }
  // No share sheet on the desktop: show the picture in the desktop's viewer so the player can pass it on.
  std::error_code ec;
  // If the path cannot be made absolute, it is passed on as given.
  std::filesystem::path file = std::filesystem::absolute(files.front(), ec);
  if (ec) file = files.front();
  std::string error;
  pid_t pid = SpawnDetached({program_, file.string()}, &error);
  if (pid < 0) {
    Log::Error("ShareSheet: " + error);
    return false;
  }
  children_.push_back(pid);
  Log::Info("ShareSheet: opened " + file.string() + (text.empty() ? "" : " (" + std::to_string(text.size()) + " characters of text)"));
  return true;
}

void DesktopShareSheet::WaitAll() { Reap(true); }
void DesktopShareSheet::Reap(bool block) { ReapChildren(children_, block); }

}  // namespace sd
