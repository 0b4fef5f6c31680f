// Going to the background, losing focus and coming back, played through the headless runner: the progress
// is on disk the moment the app is suspended, the game stands still while away and goes on where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

const char* kToTheMenu =
    "tap /Canvas/Dialog/Panel/Yes\n"
    "until scene MyMainMenu 10\n"
    "wait 0.5\n"
    "set SaveData.Coins 1234\n";  // in memory only: nothing on the menu saves it by itself

int SavedCoins(const std::filesystem::path& home) {
  std::ifstream in(home / "data" / "SavedGame.json");
  std::stringstream ss;
  ss << in.rdbuf();
  Json save = Json::parse(ss.str(), nullptr, false);
  return save.is_object() && save.contains("Coins") ? save["Coins"].get<int>() : -1;
}

TEST(AppLifecycle, SuspendingSavesAndTheGameWaitsUntilItComesBack) {
  struct Case {
    const char* away;
    const char* back;
    int coinsOnDisk;
  };
  const Case cases[] = {
      {"app background", "app foreground", 1234},
      {"app focuslost", "app focusgained", 1234},
      {"app minimise", "app restore", 1234},
      {"", "", 2000},  // nothing suspended: the change is not on disk yet
  };
  double controlTime = 0;
  std::vector<double> timesAway;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    test::TempDir home;
    sim::Options opt;
    opt.home = home.path();
    const std::string script = std::string(kToTheMenu) + c.away + "\nwait 5\n" + c.back + "\nwait 1\n";
    auto res = sim::Run(script, opt);
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_EQ(SavedCoins(home.path()), c.coinsOnDisk);
    EXPECT_EQ(res.report["scene"], "MyMainMenu");
    int pauses = 0, resumes = 0;
    for (const auto& s : res.report["sounds"]) {
      pauses += s["event"] == "pause";
      resumes += s["event"] == "resume";
    }
    if (*c.away) {
      EXPECT_EQ(pauses, 1);
      EXPECT_EQ(resumes, 1);
      timesAway.push_back(res.report["time"].get<double>());
    } else {
      controlTime = res.report["time"].get<double>();
    }
  }
  // Five seconds away cost the game a frame or two, not five seconds.
  for (double t : timesAway) EXPECT_NEAR(controlTime - t, 5.0, 0.05);
}

}  // namespace
}  // namespace sd
