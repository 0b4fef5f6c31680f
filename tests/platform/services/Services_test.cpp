/*
 * Checks how the game's services are put together: where their folders lie, what a test set
 * installs, and how the log captures lines and writes them to a file. Services::ForTests builds a
 * set under a given folder, Install() makes the process-wide accessors answer with its members,
 * and destroying the set brings the fallbacks back. Environment variables and the log are shared
 * by the whole process, so tests that touch them restore or clear them.
 */
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/services/Log.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object; the callers pass literals.
  // The old value is copied because a later setenv may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, so the destructor unsets it again instead of
  // leaving it set to an empty text.
  std::optional<std::string> old_;
};

TEST(Paths, UnderHomeCreatesTheFourFolders) {
  test::TempDir dir;
  Paths p = Paths::UnderHome(dir.path() / "home");
  EXPECT_EQ(p.data, dir.path() / "home" / "data");
  EXPECT_EQ(p.pictures, dir.path() / "home" / "pictures");
  for (const auto* f : {&p.data, &p.cache, &p.config, &p.pictures}) EXPECT_TRUE(std::filesystem::is_directory(*f));
}

TEST(Paths, DesktopFollowsXdgAndIgnoresRelativeValues) {
  test::TempDir dir;
  const std::string home = (dir.path() / "h").string();
  const std::string data = (dir.path() / "xdata").string();
  // A usable XDG value wins, as for data. The relative cache path and the unset config variable
  // both fall back to folders under HOME, .cache and .config.
  ScopedEnv h("HOME", home.c_str());
  ScopedEnv d("XDG_DATA_HOME", data.c_str());
  ScopedEnv c("XDG_CACHE_HOME", "relative/cache");
  ScopedEnv g("XDG_CONFIG_HOME", nullptr);
  Paths p = Paths::Desktop();
  EXPECT_EQ(p.data, dir.path() / "xdata" / "StyleDuel");
  EXPECT_EQ(p.cache, dir.path() / "h" / ".cache" / "StyleDuel");
  EXPECT_EQ(p.config, dir.path() / "h" / ".config" / "StyleDuel");
  EXPECT_TRUE(std::filesystem::is_directory(p.data));
  EXPECT_TRUE(std::filesystem::is_directory(p.config));
  EXPECT_TRUE(p.pictures.is_absolute());
}

// What loading the preferences finds is in the game's log file, not only on stderr.
TEST(Services, APreferencesProblemAtStartGoesToTheGamesLog) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "config");
  std::ofstream(dir.path() / "config" / "prefs.json") << "{ damaged";
  {
    // No Install() here: building the set is enough to open the log file and load the damaged
    // preferences, in that order, or the line would be missing from the file.
    auto s = Services::ForTests(dir.path());
    std::ifstream log(dir.path() / "data" / "styleduel.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Prefs: "), std::string::npos) << text;
  }
  Log::CloseFile();
}

TEST(Services, ForTestsInstallsRecordersAndAFixedWorld) {
  test::TempDir dir;
  {
    auto s = Services::ForTests(dir.path());
    s->Install();
    EXPECT_EQ(&Services::Get(), s.get());
    EXPECT_EQ(&Prefs::Get(), s->prefs.get());
    EXPECT_EQ(&Random::Get(), s->random.get());
    EXPECT_EQ(&Http::Get(), s->http.get());
    EXPECT_EQ(LocalClock::Get().Now(), LocalClock::TimePoint(std::chrono::seconds(Services::kTestEpochSeconds)));

    Prefs::Get().SetInt("IsFirstTime", 1);
    EXPECT_TRUE(Prefs::Get().Save());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "config" / "prefs.json"));
    EXPECT_TRUE(s->dataFiles->WriteText("SavedGame.json", "{}"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "SavedGame.json"));

    LinkOpener::Get().Open("https://example.com");
    // The cast holds because a test set carries the recording opener, which notes the address and
    // opens nothing.
    EXPECT_EQ(static_cast<RecordingLinkOpener&>(*s->links).opened.size(), 1u);
    EXPECT_TRUE(Haptics::Get().Vibrate());

    Log::ClearCapture();
    Log::Info("hello from the test");
    EXPECT_TRUE(Log::HasLine(LogLevel::Info, "hello from the test"));
  }
  // Uninstalled with the set: the fallbacks answer again.
  EXPECT_EQ(Services::Current(), nullptr);
  EXPECT_FALSE(LocalClock::Get().IsFixed());
  auto text = Files::ReadWhole(dir.path() / "data" / "styleduel.log");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("[info] hello from the test"), std::string::npos);
  EXPECT_TRUE(Log::FilePath().empty());
}

TEST(Services, TwoTestSetsWithTheSameSeedDrawTheSameNumbers) {
  test::TempDir a, b;
  auto first = Services::ForTests(a.path());
  auto second = Services::ForTests(b.path());
  // Twenty draws in step compare the sequences; a single equal draw could be chance.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first->random->Range(0, 1000), second->random->Range(0, 1000));
}

TEST(Log, CaptureKeepsEveryLineInOrderWithItsLevel) {
  Log::SetCapture(true);
  Log::ClearCapture();
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  auto lines = Log::Captured();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[1].text, "two");
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_STREQ(LogLevelName(lines[1].level), "warning");
  // HasLine wants the whole text, and the level too if one is given, while AnyContains accepts a
  // part: "thre" fails the first and "hre" passes the second.
  EXPECT_TRUE(Log::HasLine("three"));
  EXPECT_FALSE(Log::HasLine(LogLevel::Info, "three"));
  EXPECT_FALSE(Log::HasLine("thre"));
  EXPECT_TRUE(Log::AnyContains("hre"));
  Log::ClearCapture();
}

}  // namespace
}  // namespace sd
