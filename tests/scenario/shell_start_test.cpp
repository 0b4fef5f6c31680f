// From launch to the main menu through the headless runner: the consent dialog, the splash bar, the save
// file a first start creates, and what a second launch in the same home does differently.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/Sha256.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

sim::Result Launch(const std::filesystem::path& home, const std::string& script) {
  sim::Options opt;
  opt.home = home;
  return sim::Run(script, opt);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool LogHas(const Json& report, const std::string& line) {
  for (auto& l : report["log"])
    if (l.get<std::string>() == line) return true;
  return false;
}
int LogCount(const Json& report, const std::string& prefix) {
  int n = 0;
  for (auto& l : report["log"])
    if (l.get<std::string>().starts_with(prefix)) ++n;
  return n;
}

// The first launch: dialog, Yes, splash, menu.
const char* kFirstLaunchYes =
    "print /Canvas/Dialog\n"
    "print Concent.dialog\n"
    "tap /Canvas/Dialog/Panel/Yes\n"
    "until scene Splash 2\n"
    "wait 1.5\n"
    "print Splash.fillBar.fillAmount\n"
    "until scene MyMainMenu 5\n"
    "wait 0.2\n";

TEST(ShellStart, FirstLaunchAgreesFillsTheSplashAndCreatesTheSave) {
  test::TempDir home;
  auto res = Launch(home.path(), kFirstLaunchYes);
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(r["scene"], "MyMainMenu");
  EXPECT_EQ(r["prints"][0]["value"]["active"], true);
  EXPECT_NEAR(r["prints"][2]["value"].get<double>(), 0.5, 0.05);

  // The four preference keys, as the file holds them.
  Json prefs = Json::parse(ReadFile(home.path() / "config" / "prefs.json"));
  EXPECT_EQ(prefs["IsFirstTime"], 1);
  EXPECT_EQ(prefs["MyAvatar"], 0);
  EXPECT_EQ(prefs["TotalCoins"], 0);
  EXPECT_EQ(prefs["MyName"], "Player");

  // The save file: creation values, empty lists, and a digest anyone can recompute from the same text with
  // the seven unhashed fields at their creation values. (The main menu's first start marks the profile as
  // created and saves, so ProfileCreated may already be true; it is one of the unhashed fields.)
  const auto savePath = home.path() / "data" / "SavedGame.json";
  const std::string text = ReadFile(savePath);
  Json save = Json::parse(text);
  EXPECT_EQ(save, r["save"]);
  const Json creation = {{"RemoveAds", false},   {"LevelsUnlocked", 1}, {"Levels", 0},
                         {"UserLostCount", 0},   {"EventsUnlocked", 0}, {"Vibration", true},
                         {"PlayerName", "Player"}, {"OpponentName", ""}, {"PlayerIndex", 0},
                         {"OpponentIndex", 0},   {"isSound", true},     {"isMusic", true},
                         {"isVibration", true},  {"isRightControls", true}, {"Coins", 2000}};
  for (auto& [key, value] : creation.items()) EXPECT_EQ(save[key], value) << key;
  for (auto& [record, lists] : save.items()) {
    if (!lists.is_object()) continue;
    for (auto& [name, list] : lists.items()) EXPECT_TRUE(list.is_array() && list.empty()) << record << "." << name;
  }
  const std::string digest = save["hashOfSaveData"];
  EXPECT_TRUE(digest.size() == 64 && digest.find_first_not_of("0123456789abcdef") == std::string::npos) << digest;
  Json hashed = save;
  hashed["ProfileCreated"] = false;
  hashed["Vibration"] = true;
  hashed["PlayerName"] = "Player";
  hashed["OpponentName"] = "";
  hashed["PlayerIndex"] = 0;
  hashed["OpponentIndex"] = 0;
  hashed["hashOfSaveData"] = "";
  EXPECT_EQ(Sha256Hex(hashed.dump(4) + "\n"), digest);

  EXPECT_TRUE(LogHas(r, "New Game Creation Successful --> " + savePath.string()));
  EXPECT_EQ(LogCount(r, "Game Load Successful --> "), 0);
  EXPECT_EQ(r["analytics"], (Json{"Scene:Splash1", "Scene:MyMainMenu2"}));

  // Each design event reached the events file, one line with a timestamp.
  std::ifstream events(home.path() / "data" / "analytics_events.jsonl");
  std::vector<std::string> ids;
  for (std::string line; std::getline(events, line);) {
    Json e = Json::parse(line);
    EXPECT_TRUE(e.contains("time")) << line;
    ids.push_back(e["id"]);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"Scene:Splash1", "Scene:MyMainMenu2"}));
}

TEST(ShellStart, SecondLaunchLoadsTheSaveAndSkipsTheDialog) {
  test::TempDir home;
  ASSERT_TRUE(Launch(home.path(), kFirstLaunchYes).ok);
  const auto savePath = home.path() / "data" / "SavedGame.json";
  const std::string before = ReadFile(savePath);

  // The splash opens on the first frame, with no dialog in between.
  auto res = Launch(home.path(),
                    "until scene Splash 0.02\n"
                    "until scene MyMainMenu 5\n"
                    "wait 0.1\n");
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_TRUE(LogHas(r, "Game Load Successful --> " + savePath.string()));
  EXPECT_EQ(LogCount(r, "New Game Creation Successful --> "), 0);
  EXPECT_EQ(ReadFile(savePath), before);
  EXPECT_EQ(r["analytics"], (Json{"Scene:Splash1", "Scene:MyMainMenu2"}));
}

TEST(ShellStart, NoStoresNothingAndTheDialogShowsAgainNextLaunch) {
  test::TempDir home;
  auto first = Launch(home.path(),
                      "call Concent.No()\n"
                      "until scene MyMainMenu 5\n");
  ASSERT_TRUE(first.ok) << first.error;
  for (const char* key : {"MyAvatar", "TotalCoins", "MyName"}) EXPECT_FALSE(first.report["prefs"].contains(key)) << key;
  EXPECT_NE(first.report["prefs"].value("IsFirstTime", -1), 1);

  auto second = Launch(home.path(), "wait 0.2\nprint /Canvas/Dialog\n");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.report["scene"], "Concent");
  EXPECT_EQ(second.report["prints"][0]["value"]["active"], true);
  // The save file made by the first launch is loaded, not made again.
  EXPECT_EQ(LogCount(second.report, "Game Load Successful --> "), 1);
}

// The ad loads of a run: every request an SDK layer passed to its network, with the flag it carried.
std::vector<Json> AdLoads(const Json& report) {
  std::vector<Json> loads;
  for (auto& e : report["ads"]) {
    const std::string call = e.value("call", "");
    if (call.ends_with(".Load") || call == "LoadInterstitial" || call == "LoadRewardedAd" || call == "CreateBanner")
      loads.push_back(e);
  }
  return loads;
}

bool AdEventSeen(const Json& report, const std::string& name) {
  for (auto& e : report["ads"])
    if (e.value("event", "") == name) return true;
  return false;
}

TEST(ShellStart, NotNowCountsNoScreenAndAsksForNonPersonalisedAdsThatStillShow) {
  test::TempDir home;
  auto res = Launch(home.path(), "call Concent.No()\nuntil scene MyMainMenu 5\nwait 4\n");
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.report["analytics"], Json::array());
  EXPECT_EQ(ReadFile(home.path() / "data" / "analytics_events.jsonl"), "");
  const auto loads = AdLoads(res.report);
  ASSERT_GE(loads.size(), 4u);  // both networks' interstitial and rewarded, AdMob's native and banner
  for (auto& l : loads) EXPECT_EQ(l["nonPersonalized"], true) << l.dump();
  EXPECT_TRUE(AdEventSeen(res.report, "Banner.ImpressionRecorded"));
}

TEST(ShellStart, YesAsksForAnyAdsOnceGivenAndAtEveryLaterLaunch) {
  test::TempDir home;
  // The first launch asks before the answer (the native ad loads while the dialog is up) for
  // non-personalised ads only; once she says Yes, and at every later launch, for any.
  for (double answeredAt : {0.1, 0.0}) {
    auto res =
        Launch(home.path(), std::string(answeredAt > 0 ? kFirstLaunchYes : "until scene MyMainMenu 5\n") + "wait 4\n");
    ASSERT_TRUE(res.ok) << res.error;
    const auto loads = AdLoads(res.report);
    ASSERT_GE(loads.size(), 4u);
    for (auto& l : loads) EXPECT_EQ(l["nonPersonalized"], l["t"].get<double>() < answeredAt) << l.dump();
    EXPECT_FALSE(res.report["analytics"].empty());
  }
}

TEST(ShellStart, YesAfterAnEarlierNotNowKeepsTheProfileMadeMeanwhile) {
  test::TempDir home;
  auto first = Launch(home.path(),
                      "call Concent.No()\n"
                      "until scene MyMainMenu 5\n"
                      "wait 0.5\n"
                      "type /Canvas/AvatarPanel/Panel/NameField Anna\n"
                      "call MainMenu.Avatar(3)\n"
                      "call MainMenu.Save()\n");
  ASSERT_TRUE(first.ok) << first.error;
  auto second = Launch(home.path(), "wait 0.2\ntap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 5\n");
  ASSERT_TRUE(second.ok) << second.error;
  const Json& prefs = second.report["prefs"];
  EXPECT_EQ(prefs["IsFirstTime"], 1);
  EXPECT_EQ(prefs["MyName"], "Anna");
  EXPECT_EQ(prefs["MyAvatar"], 3);
}

TEST(ShellStart, HandEditedSaveWithBadValuesStillStartsTheGame) {
  test::TempDir home;
  std::filesystem::create_directories(home.path() / "data");
  std::ofstream(home.path() / "data" / "SavedGame.json")
      << R"({"Coins": "lots", "PlayerIndex": 99, "OpponentIndex": -4, "LevelsUnlocked": 12})";
  auto res = Launch(home.path(), "call Concent.Yes()\nuntil scene MyMainMenu 5\nprint SaveData.Coins\n");
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.report["prints"][0]["value"], 2000);
  EXPECT_EQ(res.report["save"]["LevelsUnlocked"], 12);
  EXPECT_EQ(res.report["save"]["PlayerIndex"], 99);  // loads unchanged; screens read it through SafePictureIndex
}

}  // namespace
}  // namespace sd
