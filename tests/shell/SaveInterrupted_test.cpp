// A save cut off between writing its temp file and renaming it over "SavedGame.json" (the process killed
// there) must leave the previous file whole.
//
// The test process stands in for the C library's rename(): in a forked child that is about to save, the
// stand-in kills the process instead of renaming. Everywhere else it passes straight through.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/ShellTestHome.h"
#include "shell/Vorn_SaveLoad.h"
#include "support/SaveLocks.h"

namespace {
std::atomic<bool> g_killAtRename{false};
}

extern "C" int rename(const char* from, const char* to) {
  if (g_killAtRename.load()) raise(SIGKILL);
  using RenameFn = int (*)(const char*, const char*);
  static RenameFn real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace sd {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SaveInterruptedTest, KilledBetweenTempWriteAndRenameLeavesThePreviousFileWhole) {
  testing::ShellTestHome home;
  SaveData& save = SaveData::Instance();
  save.Coins = 1111;
  test::Locks(save, "casualProps", "dressLocked").assign(200, true);
  Vorn_SaveLoad::SaveProgress();
  const std::string before = ReadFile(home.saveFile());
  ASSERT_NE(before.find("1111"), std::string::npos);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    save.Coins = 2222;
    test::Locks(save, "casualProps", "dressLocked").assign(300, false);
    g_killAtRename = true;
    Vorn_SaveLoad::SaveProgress();
    _exit(0);  // not reached when the save renames
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save never reached its rename";

  EXPECT_EQ(ReadFile(home.saveFile()), before);
  save = SaveData();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.Coins, 1111);
  EXPECT_EQ(test::Locks(save, "casualProps", "dressLocked").size(), 200u);
}

}  // namespace
}  // namespace sd
