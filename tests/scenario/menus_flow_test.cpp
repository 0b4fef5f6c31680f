// The menus played through the headless runner on the real scenes: a fresh home from the consent to a
// casual contest and back to mode selection; a later launch that buys a mode with the coins of a rewarded
// video and plays a match-up into it; the no-video notice; and the quick duel through the versus intro.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

sim::Result Launch(const std::filesystem::path& home, const std::string& script, uint64_t seed = 7) {
  sim::Options opt;
  opt.home = home;
  opt.seed = seed;
  return sim::Run(script, opt);
}

// The scene event a screen sends: its name and its place in the build list.
std::string SceneEvent(const std::string& scene) {
  BuildList build;
  std::string error;
  EXPECT_TRUE(SceneLoader().ReadBuildList(build, error)) << error;
  auto it = std::find(build.scenes.begin(), build.scenes.end(), scene);
  EXPECT_NE(it, build.scenes.end()) << scene;
  return "Scene:" + scene + std::to_string(it - build.scenes.begin());
}

Json Printed(const Json& report, size_t i) { return report["prints"][i]["value"]; }

int SoundPlays(const Json& report, const std::string& slot) {
  int n = 0;
  for (auto& s : report["sounds"])
    if (s["event"] == "play" && s["slot"] == slot) ++n;
  return n;
}

bool LogMentions(const Json& report, const std::string& fragment) {
  for (auto& l : report["log"])
    if (l.get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

const char* kFreshHomeToContestAndBack =
    "tap /Canvas/Dialog/Panel/Yes\n"
    "until scene MyMainMenu 6\n"
    // The profile panel opens by itself on the first start; she types a new name and picks an avatar.
    "until active /Canvas/AvatarPanel/Panel 2\n"
    "wait 0.5\n"
    "print MainMenu.AvatarPanel\n"  // 0
    "set MainMenu.editorName.text \"\"\n"
    "type MainMenu.editorName Anna\n"
    "tap /Canvas/AvatarPanel/Panel/AvatarScroller/Avatar7/Avatar\n"
    "tap /Canvas/AvatarPanel/Panel/Save\n"
    "print MainMenu.AvatarPanel\n"  // 1
    "print MainMenu.mainName\n"     // 2
    "print SaveData.PlayerIndex\n"  // 3
    "tap /Canvas/UI_Panel/Play\n"
    "until scene ModeSelection 5\n"
    "wait 0.3\n"
    "print ModeSelection.TotalCoins\n"  // 4
    "print ModeSelection.PlayerName\n"  // 5
    "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
    "print GameManager.modeName\n"   // 6
    "print ModeSelection.VsPanel\n"  // 7
    "until active ModeSelection.StartBtn 6\n"
    "print SaveData.OpponentName\n"       // 8
    "print SaveData.OpponentIndex\n"      // 9
    "print ModeSelection.OpponentName\n"  // 10
    "tap ModeSelection.StartBtn\n"
    "until scene CasualMode 6\n"
    "wait 1\n"
    "print CasualMode.oppoNameInMode[0]\n"        // 11: the top bar's
    "print CasualMode.oppoNameInMode[2]\n"        // 12: the result's plate
    "print CasualMode.uIElements.topBarHeader\n"  // 13
    // Leaving the contest the way its exit panel does.
    "call CasualMode.Exit(true)\n"
    "call CasualMode.Play(\"ModeSelection\")\n"
    "until scene ModeSelection 8\n"
    "wait 0.2\n";

TEST(MenusFlow, FreshHomePlaysFromTheConsentToACasualContestAndBack) {
  test::TempDir home;
  auto res = Launch(home.path(), kFreshHomeToContestAndBack);
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(r["scene"], "ModeSelection");

  EXPECT_EQ(Printed(r, 0)["active"], true);
  EXPECT_EQ(Printed(r, 1)["active"], false);
  EXPECT_EQ(Printed(r, 2)["text"], "Anna");
  EXPECT_EQ(Printed(r, 3), 7);
  EXPECT_EQ(Printed(r, 4)["text"], "2,000");
  EXPECT_EQ(Printed(r, 5)["text"], "Anna");
  EXPECT_EQ(Printed(r, 6), "CasualMode");
  EXPECT_EQ(Printed(r, 7)["active"], true);

  // The drawn opponent: one of the first seven names, an avatar in range, shown on the versus panel and
  // written by the contest's own save when it set up.
  const std::string opponent = Printed(r, 8).get<std::string>();
  const std::vector<std::string> firstSeven = {"Jackline", "Alex", "Diana", "Muskan", "Jannat", "Iqra", "Dipti"};
  EXPECT_NE(std::find(firstSeven.begin(), firstSeven.end(), opponent), firstSeven.end()) << opponent;
  EXPECT_EQ(Printed(r, 10)["text"], opponent);
  // She sees whom she faces while she dresses, and the judging's plates name her rival too.
  EXPECT_EQ(Printed(r, 11)["text"], opponent);
  EXPECT_EQ(Printed(r, 12)["text"], opponent);
  EXPECT_EQ(Printed(r, 13)["active"], true);
  const int opponentIndex = Printed(r, 9).get<int>();
  EXPECT_GE(opponentIndex, 0);
  EXPECT_LT(opponentIndex, 12);
  ASSERT_TRUE(r["save"].is_object());
  EXPECT_EQ(r["save"]["OpponentName"], opponent);
  EXPECT_EQ(r["save"]["OpponentIndex"], opponentIndex);
  EXPECT_EQ(r["save"]["PlayerName"], "Anna");
  EXPECT_EQ(r["save"]["PlayerIndex"], 7);
  EXPECT_EQ(r["save"]["ProfileCreated"], true);
  EXPECT_EQ(r["save"]["modeProps"]["ModeLocked"], (Json{true, true, false, true, true}));
  EXPECT_EQ(r["prefs"]["IsFirstTime"], 1);

  // Every screen's scene event, in order (the consent screen sends none).
  EXPECT_EQ(r["analytics"], (Json{SceneEvent("Splash"), SceneEvent("MyMainMenu"), SceneEvent("ModeSelection"),
                                  SceneEvent("CasualMode"), SceneEvent("ModeSelection")}));

  // The match-up's sounds: the versus sting once, then 25 to 29 shuffle steps of both sounds.
  EXPECT_EQ(SoundPlays(r, "VsSfx"), 1);
  const int steps = SoundPlays(r, "IconChangeSfx");
  EXPECT_GE(steps, 25);
  EXPECT_LE(steps, 29);
  EXPECT_EQ(SoundPlays(r, "IDChangdSfx"), steps);
  EXPECT_EQ(SoundPlays(r, "AppearSfx"), 1);
}

// Once the contest judges, the same road runs on to the contest's result: she wears the required four,
// previews, submits and waits out the judging. The opponent is drawn at random, so the seeds are tried in
// turn until one run is won; a won run's 2000 coins are counted onto the balance and saved.
TEST(MenusFlow, FreshHomePlaysACasualContestToItsResult) {
  const TypeInfo* contest = Registry::Get().Find("CasualMode");
  if (!contest || !contest->FindOperation("Submit") || !contest->FindField("playerTotal"))
    GTEST_SKIP() << "the casual contest does not judge yet";
  const std::string toResult = std::string(kFreshHomeToContestAndBack)
                                   .substr(0, std::string(kFreshHomeToContestAndBack).find("call CasualMode.Exit")) +
                               // Her best open card of each of the four (the sixth), by index as its tap sets it.
                               "set CasualMode.selectedIndex 5\n"
                               "call CasualMode.SelectItem(5)\n"
                               "call CasualMode.MakeUp(0)\n"
                               "call CasualMode.SelectedCatagory(7)\n"
                               "set CasualMode.selectedIndex 5\n"
                               "call CasualMode.SelectItem(5)\n"
                               "call CasualMode.SelectedCatagory(0)\n"
                               "set CasualMode.selectedIndex 5\n"
                               "call CasualMode.SelectItem(5)\n"
                               "call CasualMode.SelectedCatagory(9)\n"
                               "set CasualMode.selectedIndex 5\n"
                               "call CasualMode.SelectItem(5)\n"
                               "until active CasualMode.oppElements.previewButton 5\n"
                               "call CasualMode.Preview()\n"
                               "wait 3\n"
                               "call CasualMode.Submit()\n"
                               "wait 45\n"
                               "print CasualMode.playerTotal\n"  // 14
                               "print CasualMode.opTotal\n"      // 15
                               // The result: the names and avatars gave way to the plates, the coins stay.
                               "print CasualMode.uIElements.topBarHeader\n"  // 16
                               "print CasualMode.uIElements.topBar\n"        // 17
                               // Her plates, the judging's and the result's, name her as she named herself.
                               "print /Canvas/JudgementPanel/MyInfo/Name\n"  // 18
                               "print /Canvas/LevelComplete/MyFinal/Name\n"  // 19
                               "call CasualMode.Play(\"ModeSelection\")\n"
                               "until scene ModeSelection 10\n"
                               "wait 0.2\n";
  bool won = false;
  for (uint64_t seed = 1; seed <= 8 && !won; ++seed) {
    SCOPED_TRACE(seed);
    test::TempDir home;
    auto res = Launch(home.path(), toResult, seed);
    ASSERT_TRUE(res.ok) << res.error;
    const Json& r = res.report;
    won = Printed(r, 14).get<int64_t>() >= Printed(r, 15).get<int64_t>();  // a tie goes to the player
    EXPECT_EQ(Printed(r, 16)["active"], false);
    EXPECT_EQ(Printed(r, 17)["active"], true);
    EXPECT_EQ(Printed(r, 18)["text"], "Anna");
    EXPECT_EQ(Printed(r, 19)["text"], "Anna");
    EXPECT_EQ(r["save"]["Coins"], won ? 4000 : 2000);
    EXPECT_EQ(r["save"]["OpponentName"], Printed(r, 8));
    // The submit's count reaches the file with the coin counter's save, which only a win makes.
    EXPECT_EQ(r["save"]["LevelsUnlocked"], won ? 2 : 1);
    EXPECT_EQ(r["scene"], "ModeSelection");
  }
  EXPECT_TRUE(won) << "no seed of eight won the contest";
}

// The settings panel shows what is in effect: the volumes set before leaving the menu and the vibration switch
// as stored, not the look the screen's data starts them with.
TEST(MenusFlow, TheSettingsPanelShowsTheChangedVolumeAndVibrationOnTheWayBack) {
  test::TempDir home;
  auto r = Launch(home.path(),
                  "tap /Canvas/Dialog/Panel/Yes\n"
                  "until scene MyMainMenu 6\n"
                  "wait 0.5\n"
                  "tap /Canvas/AvatarPanel/Panel/Save\n"
                  "tap /Canvas/UI_Panel/Settings\n"
                  "wait 0.6\n"
                  "drag MainMenu.BGMSlider 500 765\n"
                  "tap MainMenu.VibrationOFF\n"
                  "print MainMenu.BGMSlider.value\n"
                  "tap /Canvas/SettingPanel/Panel/Close\n"
                  "tap /Canvas/UI_Panel/Play\n"
                  "until scene ModeSelection 5\n"
                  "wait 0.5\n"
                  "tap /Canvas/UI_Panel/Back\n"
                  "until scene MyMainMenu 5\n"
                  "wait 0.5\n"
                  "tap /Canvas/UI_Panel/Settings\n"
                  "wait 0.6\n"
                  "print MainMenu.BGMSlider.value\n"
                  "print MainMenu.VolumeSlider.value\n"
                  "print MainMenu.VibrationON\n"
                  "print MainMenu.VibrationOFF\n"
                  "print SaveData.Vibration\n");
  ASSERT_TRUE(r.ok) << r.error;
  const double set = Printed(r.report, 0).get<double>();
  EXPECT_LT(set, 0.4);  // dragged well below the 0.6 the screen starts it at
  EXPECT_NEAR(Printed(r.report, 1).get<double>(), set, 1e-6);
  EXPECT_EQ(Printed(r.report, 2), 1);
  EXPECT_EQ(Printed(r.report, 3)["picture"], "ui/tab");            // the ON half unlit
  EXPECT_EQ(Printed(r.report, 4)["picture"], "ui/tab_highlight");  // the OFF half lit
  EXPECT_EQ(Printed(r.report, 5), false);
}

// The volumes once lasted only as long as the process: music turned down was back up at the next launch.
TEST(MenusFlow, TheVolumesSetInTheSettingsComeBackAtTheNextLaunch) {
  test::TempDir home;
  auto first = Launch(home.path(),
                      "tap /Canvas/Dialog/Panel/Yes\n"
                      "until scene MyMainMenu 6\n"
                      "wait 0.5\n"
                      "tap /Canvas/AvatarPanel/Panel/Save\n"
                      "tap /Canvas/UI_Panel/Settings\n"
                      "wait 0.6\n"
                      "drag MainMenu.BGMSlider 380 765\n"
                      "drag MainMenu.VolumeSlider 700 995\n"
                      "print MainMenu.BGMSlider.value\n"
                      "print MainMenu.VolumeSlider.value\n"
                      "tap /Canvas/SettingPanel/Panel/Close\n");
  ASSERT_TRUE(first.ok) << first.error;
  const double music = Printed(first.report, 0).get<double>(), sound = Printed(first.report, 1).get<double>();
  ASSERT_LT(music, 0.4);  // well below what the screen starts them at
  ASSERT_LT(sound, 0.9);
  auto again = Launch(home.path(),
                      "until scene MyMainMenu 6\n"
                      "wait 0.5\n"
                      "print AudioManager.BGM.volume\n"
                      "print AudioManager.BtnSfx.volume\n"
                      "tap /Canvas/UI_Panel/Settings\n"
                      "wait 0.6\n"
                      "print MainMenu.BGMSlider.value\n"
                      "print MainMenu.VolumeSlider.value\n");
  ASSERT_TRUE(again.ok) << again.error;
  // Kept as whole percents.
  for (size_t i : {0u, 2u}) EXPECT_NEAR(Printed(again.report, i).get<double>(), music, 0.006) << i;
  for (size_t i : {1u, 3u}) EXPECT_NEAR(Printed(again.report, i).get<double>(), sound, 0.006) << i;
}

TEST(MenusFlow, ALaterLaunchBuysAModeWithTheCoinsOfARewardedVideo) {
  test::TempDir home;
  ASSERT_TRUE(Launch(home.path(), "tap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 6\nwait 0.5\n").ok);
  auto res = Launch(home.path(),
                    // Whatever the first scene's data says, rewarded videos come from AdMob in this test.
                    "set MyAdsManager.rewardedAdSequence Admob_Applovin\n"
                    "until scene MyMainMenu 6\n"
                    "wait 0.5\n"
                    "print MainMenu.AvatarPanel\n"  // 0: no profile panel this time
                    "tap /Canvas/UI_Panel/Play\n"
                    "until scene ModeSelection 5\n"
                    "wait 0.3\n"
                    "tap /Canvas/UI_Panel/ModeScroller/Content/Lehnga\n"  // 3000 coins, she has 2000
                    "wait 0.5\n"
                    "print ModeSelection.needMoreCoins\n"  // 1
                    "print ModeSelection.VsPanel\n"        // 2
                    "tap /Canvas/UI_Panel/NeedMoreCoins/Panel/Watch\n"
                    "until inactive ModeSelection.needMoreCoins 10\n"
                    "print ModeSelection.TotalCoins\n"  // 3
                    "print SaveData.Coins\n"            // 4
                    "tap /Canvas/UI_Panel/ModeScroller/Content/Lehnga\n"
                    "print SaveData.Coins\n"        // 5
                    "print GameManager.modeName\n"  // 6
                    "until active ModeSelection.StartBtn 6\n"
                    "tap ModeSelection.StartBtn\n"
                    "until scene LehngaMode 8\n"
                    "wait 0.5\n"
                    "tap /Canvas/GamePlayPanel/UI_Panel/Home\n"
                    "tap /Canvas/ExitPanel/Panel/Yes\n"
                    "until scene ModeSelection 5\n"
                    "wait 0.2\n"
                    "print ModeSelection.modeList[0].isLocked\n"  // 7
                    "tap /Canvas/UI_Panel/Back\n"
                    "until scene MyMainMenu 5\n"
                    "wait 0.1\n");
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(Printed(r, 0)["active"], false);
  EXPECT_EQ(Printed(r, 1)["active"], true);
  EXPECT_EQ(Printed(r, 2)["active"], false);
  EXPECT_EQ(Printed(r, 3)["text"], "4,000");
  EXPECT_EQ(Printed(r, 4), 4000);
  EXPECT_EQ(Printed(r, 5), 1000);
  EXPECT_EQ(Printed(r, 6), "LehngaMode");
  EXPECT_EQ(Printed(r, 7), false);
  EXPECT_EQ(r["save"]["Coins"], 1000);
  EXPECT_EQ(r["save"]["modeProps"]["ModeLocked"], (Json{false, true, false, true, true}));
  EXPECT_EQ(SoundPlays(r, "purchaseSFX"), 2);  // the reward and the purchase
  EXPECT_EQ(r["analytics"], (Json{SceneEvent("Splash"), SceneEvent("MyMainMenu"), SceneEvent("ModeSelection"),
                                  SceneEvent("LehngaMode"), SceneEvent("ModeSelection"), SceneEvent("MyMainMenu")}));
}

TEST(MenusFlow, WithNoVideoToShowTheNoticeComesAndGoes) {
  test::TempDir home;
  auto res = Launch(home.path(),
                    "ads admob rewarded nofill\n"
                    "ads max rewarded nofill\n"
                    "tap /Canvas/Dialog/Panel/Yes\n"
                    "until scene MyMainMenu 6\n"
                    "wait 0.5\n"
                    "tap /Canvas/AvatarPanel/Panel/Save\n"
                    "tap /Canvas/UI_Panel/Play\n"
                    "until scene ModeSelection 5\n"
                    "wait 3\n"
                    "tap /Canvas/UI_Panel/FreeCoins\n"
                    "print ModeSelection.videoNotAvalible\n"   // 0
                    "wait 1.2\n"
                    "print ModeSelection.videoNotAvalible\n"   // 1
                    "wait 0.2\n"
                    "print ModeSelection.videoNotAvalible\n"   // 2
                    "print SaveData.Coins\n");                 // 3
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(Printed(r, 0)["active"], true);
  EXPECT_EQ(Printed(r, 1)["active"], true);
  EXPECT_EQ(Printed(r, 2)["active"], false);
  EXPECT_EQ(Printed(r, 3), 2000);
}

// The mouse wheel over a style card scrolls the list (a notch down shows what is further on), within its ends.
TEST(MenusFlow, TheWheelScrollsTheStyleList) {
  test::TempDir home;
  const std::string content = "/Canvas/UI_Panel/ModeScroller/Content";
  auto res = Launch(home.path(),
                    "load ModeSelection\n"
                    "wait 1\n"
                    "print " +
                        content +
                        "\n"
                        "wheel " +
                        content +
                        "/Casual -1\n"
                        "print " +
                        content +
                        "\n"
                        "wheel " +
                        content +
                        "/Casual 5\n"
                        "print " +
                        content +
                        "\n"
                        "wheel " +
                        content +
                        "/Casual 0.5\n"  // no part of a notch past the start
                        "print " +
                        content + "\n");
  ASSERT_TRUE(res.ok) << res.error;
  const float start = Printed(res.report, 0)["localPosition"][1];
  EXPECT_FLOAT_EQ(Printed(res.report, 1)["localPosition"][1].get<float>(), start + 120);
  EXPECT_FLOAT_EQ(Printed(res.report, 2)["localPosition"][1].get<float>(), start);
  EXPECT_FLOAT_EQ(Printed(res.report, 3)["localPosition"][1].get<float>(), start);
}

// The native ad sits last in the list of styles, laid out from the ad's parts; with no native ad loaded it
// stays hidden and the list ends at the last style.
TEST(MenusFlow, TheStyleListEndsWithTheNativeAdWhenOneIsLoaded) {
  for (bool fill : {true, false}) {
    test::TempDir home;
    const std::string panel = "/Canvas/UI_Panel/ModeScroller/Content/NativeAd";
    auto res = Launch(home.path(),
                      std::string(fill ? "" : "ads admob native nofill\n") +
                          "tap /Canvas/Dialog/Panel/Yes\n"
                          "until scene MyMainMenu 6\n"
                          "wait 0.5\n"
                          "tap /Canvas/AvatarPanel/Panel/Save\n"
                          "tap /Canvas/UI_Panel/Play\n"
                          "until scene ModeSelection 5\n"
                          "print " +
                          panel +
                          "\n"                                           // 0
                          "print NativeAdHandler.adHeadline.text\n"      // 1
                          "print NativeAdHandler.adAdvertiser.text\n"    // 2
                          "print NativeAdHandler.adCallToAction.text\n"  // 3
                          "print NativeAdHandler.adBodyText.text\n"      // 4
                          "print " +
                          panel +
                          "/Icon\n"  // 5
                          "print " +
                          panel + "/MainImage\n");  // 6
    ASSERT_TRUE(res.ok) << res.error;
    const Json& r = res.report;
    EXPECT_EQ(Printed(r, 0)["active"], fill);
    if (!fill) {
      EXPECT_EQ(Printed(r, 1), "");
      continue;
    }
    EXPECT_EQ(Printed(r, 1), "Test Ad: Glow Studio");
    EXPECT_EQ(Printed(r, 2), "Test Advertiser");
    EXPECT_EQ(Printed(r, 3), "Install");
    EXPECT_NE(Printed(r, 4), "");
    EXPECT_EQ(Printed(r, 5)["picture"], "ads/native_icon");
    EXPECT_EQ(Printed(r, 6)["picture"], "ads/native_image");
  }
}

// A style tapped by mistake is not a trap: once the rival is drawn, the back arrow on the match-up returns to
// the style cards, and another card draws afresh (Start hidden until its draw is done).
TEST(MenusFlow, TheMatchUpGoesBackToTheStyleCards) {
  test::TempDir home;
  auto res = Launch(home.path(),
                    "tap /Canvas/Dialog/Panel/Yes\n"
                    "until scene MyMainMenu 6\n"
                    "wait 0.5\n"
                    "tap /Canvas/AvatarPanel/Panel/Save\n"
                    "tap /Canvas/UI_Panel/Play\n"
                    "until scene ModeSelection 5\n"
                    "wait 0.3\n"
                    "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
                    "tap /Canvas/UI_Panel/VsPanel/Start/BackToStyles\n"  // hidden while the rival is drawn
                    "print ModeSelection.VsPanel\n"                      // 0
                    "until active ModeSelection.StartBtn 6\n"
                    "tap /Canvas/UI_Panel/VsPanel/Start/BackToStyles\n"
                    "print ModeSelection.VsPanel\n"  // 1
                    "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
                    "print ModeSelection.VsPanel\n"   // 2
                    "print ModeSelection.StartBtn\n"  // 3
                    "until active ModeSelection.StartBtn 6\n"
                    "tap ModeSelection.StartBtn\n"
                    "until scene CasualMode 6\n");
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(Printed(r, 0)["active"], true);
  EXPECT_EQ(Printed(r, 1)["active"], false);
  EXPECT_EQ(Printed(r, 2)["active"], true);
  EXPECT_EQ(Printed(r, 3)["active"], false);
}

// The quick duel: the main menu's button opens the versus intro, which shows her chosen avatar, draws a
// rival and leaves by Next into the casual contest against that rival, or by Home back to the menu.
TEST(MenusFlow, TheVersusIntroIsReachedByTapsAndLeftByNextAndByHome) {
  test::TempDir home;
  auto res = Launch(home.path(),
                    "tap /Canvas/Dialog/Panel/Yes\n"
                    "until scene MyMainMenu 6\n"
                    "until active /Canvas/AvatarPanel/Panel 2\n"
                    "wait 0.5\n"
                    "tap /Canvas/AvatarPanel/Panel/AvatarScroller/Avatar4/Avatar\n"
                    "tap /Canvas/AvatarPanel/Panel/Save\n"
                    "tap /Canvas/UI_Panel/QuickDuel\n"
                    "until scene VersusIntro 5\n"
                    "wait 0.02\n"
                    "print ModeScript.vSMyAv\n"               // 0
                    "until active ModeScript.gamePlay 12\n"
                    "print ModeScript.vSPanel\n"              // 1
                    "print ModeScript.oppoName\n"             // 2
                    "print ModeScript.myAvatar\n"             // 3
                    "print ModeScript.oppoAvatarNum\n"        // 4
                    "wait 1\n"
                    "tap /Canvas/GamePlay/Next\n"
                    "print ModeScript.loading\n"              // 5
                    "until scene CasualMode 5\n"
                    "wait 0.5\n"
                    "print CasualMode.oppoAvatarInMode\n");   // 6
  ASSERT_TRUE(res.ok) << res.error;
  const Json& r = res.report;
  EXPECT_EQ(Printed(r, 0)["picture"], "avatar/04") << "her chosen avatar";
  EXPECT_EQ(Printed(r, 1)["active"], false);
  const std::vector<std::string> firstSeven = {"Jackline", "Alex", "Diana", "Muskan", "Jannat", "Iqra", "Dipti"};
  const std::string name = Printed(r, 2)["text"].get<std::string>();
  EXPECT_NE(std::find(firstSeven.begin(), firstSeven.end(), name), firstSeven.end()) << name;
  EXPECT_EQ(Printed(r, 3)["picture"], "avatar/04");
  EXPECT_EQ(Printed(r, 5)["active"], true);
  EXPECT_EQ(r["scene"], "CasualMode");
  char rival[16];
  std::snprintf(rival, sizeof rival, "avatar/%02d", Printed(r, 4).get<int>());
  EXPECT_EQ(Printed(r, 6)["picture"], rival) << "the contest's rival is the one just drawn";
  EXPECT_EQ(r["save"]["OpponentName"], name);
  EXPECT_FALSE(LogMentions(r, "not in the build list"));
  // The versus screen itself sends no scene event; the screens around it do.
  EXPECT_EQ(r["analytics"], (Json{SceneEvent("Splash"), SceneEvent("MyMainMenu"), SceneEvent("CasualMode")}));

  res = Launch(home.path(),
               "until scene MyMainMenu 6\n"
               "wait 0.5\n"
               "tap /Canvas/UI_Panel/QuickDuel\n"
               "until scene VersusIntro 5\n"
               "until active ModeScript.gamePlay 12\n"
               "wait 1\n"
               "tap /Canvas/GamePlay/Home\n"
               "until scene MyMainMenu 5\n"
               "wait 0.2\n"
               "print /Canvas/LoadingPanel\n");
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.report["scene"], "MyMainMenu");
  EXPECT_EQ(Printed(res.report, 0)["active"], false);
}

}  // namespace
}  // namespace sd
