// Kills the real game (the headless runner's process) with SIGKILL at random moments while it saves over and
// over, then checks what each kill left: the save file is always a complete save this game wrote (the old one
// or the new one, never torn or mixed), it loads with nothing to repair, nothing is moved aside, and the temp
// files of a killed save are gone after the next start.
//
// The lookbook is killed the same way while looks are kept and removed: Lookbook.json is always whole, every
// look it names has its whole picture, and after the next start no temp file and no picture without its look
// is left.
//
// The normal suite makes a few dozen kills of each. The long run:
//   STYLEDUEL_KILLS=1000 build/styleduel_scenario_tests --gtest_filter='CrashConsistency.EveryKill*'
//   STYLEDUEL_LOOKBOOK_KILLS=300 build/styleduel_scenario_tests --gtest_filter='CrashConsistency.Lookbook*'
// (STYLEDUEL_KILL_SEED=N repeats a run's kill moments.)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "contest/Lookbook.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Png.h"
#include "platform/services/TempDir.h"
#include "shell/Vorn_SaveLoad.h"

extern char** environ;

namespace sd {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSavesPerRun = 30;
constexpr int kCoinsPerRun = 1000;  // run r saves coins r*1000+1 .. r*1000+kSavesPerRun, in order

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Run r: open the main menu, grow a lock list so each write takes a while, then save kSavesPerRun times,
// each save with a new coin count and the vibration switch following its parity.
std::string Script(int run) {
  std::string s = "load MyMainMenu\nset SaveData.casualProps.dressLocked [";
  for (int i = 0; i < 400; ++i) s += i ? ",true" : "true";
  s += "]\n";
  for (int k = 1; k <= kSavesPerRun; ++k) {
    s += "set SaveData.Coins " + std::to_string(run * kCoinsPerRun + k) + "\n";
    s += std::string("call MainMenu.Vibration(") + (k % 2 ? "true" : "false") + ")\n";
  }
  return s;
}

pid_t Start(const fs::path& home, const fs::path& script) {
  std::vector<std::string> args = {STYLEDUEL_SIM_BIN, "--home",    home.string(),
                                   "--report",        "/dev/null", script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Runs `text` as a script to its end (it must succeed); `took` gets how long the run was, which bounds the
// moments a later run of the same kind is killed at.
void RunToEnd(const fs::path& home, const fs::path& script, const std::string& text,
              std::chrono::microseconds* took = nullptr) {
  std::ofstream(script) << text;
  const auto t0 = Clock::now();
  const pid_t pid = Start(home, script);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (took) *took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
}

// Starts `text` as a script and kills it at a moment drawn from [0, runLength].
void RunAndKill(const fs::path& home, const fs::path& script, const std::string& text, std::mt19937& rng,
                std::chrono::microseconds runLength) {
  std::ofstream(script) << text;
  std::uniform_int_distribution<long> when(0, runLength.count());
  const pid_t pid = Start(home, script);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

struct Left {
  int temps = 0, asides = 0;
};
Left Count(const fs::path& data) {
  Left l;
  std::error_code ec;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    l.temps += name.starts_with(".SavedGame.json.tmp-");
    l.asides += name.starts_with("SavedGame.json.corrupt-");
  }
  return l;
}

// The file is a whole save of this game: it parses, loads with nothing to repair, carries the digest of its
// own content, and writing the loaded record gives the same bytes back.
::testing::AssertionResult WholeSave(const fs::path& file, SaveData& loaded) {
  std::string error;
  auto text = Files::ReadWhole(file, &error, Vorn_SaveLoad::kMaxFileBytes);
  if (!text) return ::testing::AssertionFailure() << error;
  auto parsed = JsonIO::Parse(*text);
  if (!parsed) return ::testing::AssertionFailure() << "not JSON (" << parsed.error << "): " << text->substr(0, 200);
  loaded = SaveData();
  Vorn_SaveLoad::LoadNotes notes;
  Vorn_SaveLoad::ApplyJson(loaded, *parsed.value, notes);
  if (notes.Any()) return ::testing::AssertionFailure() << "loading would repair it";
  if (Vorn_SaveLoad::DigestOf(loaded) != loaded.hashOfSaveData) return ::testing::AssertionFailure() << "stale digest";
  if (Vorn_SaveLoad::ToText(loaded) != *text) return ::testing::AssertionFailure() << "not byte-stable";
  return ::testing::AssertionSuccess();
}

TEST(CrashConsistency, EveryKillLeavesTheOldOrTheNewWholeSave) {
  const int kills = EnvInt("STYLEDUEL_KILLS", 30);
  const unsigned seed = static_cast<unsigned>(EnvInt("STYLEDUEL_KILL_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 rng(seed);
  test::TempDir dir;
  const fs::path home = dir.path() / "home", data = home / "data";

  // One run to the end: the file exists from here on, and the run's length bounds the kill moments.
  std::chrono::microseconds runLength{};
  ASSERT_NO_FATAL_FAILURE(RunToEnd(home, dir.path() / "run0.sim", Script(0), &runLength));
  SaveData save;
  ASSERT_TRUE(WholeSave(data / "SavedGame.json", save));
  int lastCoins = save.Coins;
  ASSERT_EQ(lastCoins, kSavesPerRun);

  int midWrite = 0, newSaves = 0;
  for (int run = 1; run <= kills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run) + ", seed " + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(RunAndKill(home, dir.path() / "run.sim", Script(run), rng, runLength));

    const Left left = Count(data);
    ASSERT_EQ(left.asides, 0) << "a start found something to move aside";
    ASSERT_LE(left.temps, 1);
    midWrite += left.temps;
    ASSERT_TRUE(WholeSave(data / "SavedGame.json", save));
    // Old: the count the last kill left. New: one this run saved, with its own switch setting.
    const int base = run * kCoinsPerRun;
    if (save.Coins != lastCoins) {
      ASSERT_GT(save.Coins, base);
      ASSERT_LE(save.Coins, base + kSavesPerRun);
      ASSERT_EQ(save.Vibration, (save.Coins - base) % 2 == 1);
      ++newSaves;
    }
    ASSERT_GE(save.Coins, lastCoins);
    lastCoins = save.Coins;
  }

  // A start after the last kill removes what a killed save left and loads the last whole save.
  ASSERT_NO_FATAL_FAILURE(RunToEnd(home, dir.path() / "last.sim", "load MyMainMenu\nprint SaveData.Coins\n"));
  EXPECT_EQ(Count(data).temps, 0);
  EXPECT_EQ(Count(data).asides, 0);
  ASSERT_TRUE(WholeSave(data / "SavedGame.json", save));
  EXPECT_EQ(save.Coins, lastCoins);
  std::printf("[ kills    ] %d kills (seed %u): %d inside a save's write, %d left a newer save, 0 torn, 0 lost\n",
              kills, seed, midWrite, newSaves);
  RecordProperty("kills", kills);
  RecordProperty("insideWrite", midWrite);
}

// ---- the lookbook ----

// Run r keeps and removes casual looks: a new surprise each round, and every second round the oldest look
// is removed.
std::string LookbookScript(int run) {
  std::string s = "load CasualMode\nwait 3\n";
  for (int k = 1; k <= 6; ++k) {
    s += "set ContestExtras.surpriseSeed " + std::to_string(run * 100 + k) + "\n";
    s += "call ContestExtras.SurpriseMe()\ncall ContestExtras.KeepLook()\nwait 0.1\n";
    if (k % 2 == 0) s += "call ContestExtras.ForgetLook(0)\nwait 0.1\n";
  }
  return s;
}

struct BookLeft {
  int temps = 0, asides = 0, pictures = 0;
  std::vector<std::string> pictureNames;  // "lookbook/N.png"
};
BookLeft CountBook(const fs::path& data) {
  BookLeft l;
  std::error_code ec;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    l.temps += name.starts_with(".Lookbook.json.tmp-");
    l.asides += name.starts_with("Lookbook.json.corrupt-");
  }
  for (fs::directory_iterator it(data / "lookbook", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".")) {
      ++l.temps;
    } else {
      ++l.pictures;
      l.pictureNames.push_back("lookbook/" + name);
    }
  }
  return l;
}

// Lookbook.json is whole (or not there yet) and every look it keeps has its picture, whole; `named` gets the
// pictures it names.
::testing::AssertionResult WholeBook(const fs::path& data, std::vector<std::string>& named) {
  named.clear();
  if (!fs::exists(data / "Lookbook.json")) return ::testing::AssertionSuccess();
  std::string error;
  auto text = Files::ReadWhole(data / "Lookbook.json", &error, Lookbook::kMaxFileBytes);
  if (!text) return ::testing::AssertionFailure() << error;
  auto parsed = JsonIO::Parse(*text);
  if (!parsed || !parsed.value->is_object() || !(*parsed.value)["modes"].is_object())
    return ::testing::AssertionFailure() << "not a whole book: " << text->substr(0, 200);
  for (const auto& [mode, looks] : (*parsed.value)["modes"].items())
    for (const auto& e : looks) {
      const std::string picture = e.value("picture", "");
      if (picture.empty()) return ::testing::AssertionFailure() << "a look of " << mode << " without its picture";
      auto bytes = Files::ReadWhole(data / picture, &error);
      if (!bytes) return ::testing::AssertionFailure() << "a look's picture is missing: " << error;
      if (!Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), &error))
        return ::testing::AssertionFailure() << picture << " is not whole: " << error;
      named.push_back(picture);
    }
  return ::testing::AssertionSuccess();
}

TEST(CrashConsistency, LookbookKeepsWholeLooksWithTheirPictures) {
  const int kills = EnvInt("STYLEDUEL_LOOKBOOK_KILLS", 12);
  const unsigned seed = static_cast<unsigned>(EnvInt("STYLEDUEL_KILL_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 rng(seed);
  test::TempDir dir;
  const fs::path home = dir.path() / "home", data = home / "data";

  std::chrono::microseconds runLength{};
  ASSERT_NO_FATAL_FAILURE(RunToEnd(home, dir.path() / "run0.sim", LookbookScript(0), &runLength));
  std::vector<std::string> named;
  ASSERT_TRUE(WholeBook(data, named));
  ASSERT_EQ(named.size(), 3u);  // six kept, three removed

  int leftBehind = 0;
  for (int run = 1; run <= kills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run) + ", seed " + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(RunAndKill(home, dir.path() / "run.sim", LookbookScript(run), rng, runLength));
    ASSERT_TRUE(WholeBook(data, named));
    const BookLeft left = CountBook(data);
    ASSERT_EQ(left.asides, 0) << "a start found something to set aside";
    leftBehind += left.temps + (left.pictures - int(named.size()));
  }

  // The next start cleans up after the last kill.
  ASSERT_NO_FATAL_FAILURE(
      RunToEnd(home, dir.path() / "last.sim", "load CasualMode\nwait 1\nprint ContestExtras.lookbookLooks\n"));
  ASSERT_TRUE(WholeBook(data, named));
  BookLeft left = CountBook(data);
  EXPECT_EQ(left.temps, 0);
  EXPECT_EQ(left.asides, 0);
  std::sort(named.begin(), named.end());
  std::sort(left.pictureNames.begin(), left.pictureNames.end());
  EXPECT_EQ(left.pictureNames, named) << "pictures without their look";
  std::printf(
      "[ kills    ] %d lookbook kills (seed %u): %d temp files or pictures left behind and cleaned at the next "
      "start, 0 torn, 0 looks without their picture\n",
      kills, seed, leftBehind);
  RecordProperty("kills", kills);
}

}  // namespace
}  // namespace sd
