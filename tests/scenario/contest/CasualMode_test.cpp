// The casual contest through the headless runner: wear, take off, buy and video-unlock by field path, with
// the save file written at each unlock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/LocalClock.h"
#include "platform/services/Services.h"
#include "platform/services/TempDir.h"

#include "sim/Runner.h"
#include "support/CasualScripts.h"

namespace sd {
namespace {

// Opens the contest from the game's first scene (the ad manager lives there) with rewarded videos and
// interstitials served by the simulated AdMob.
const char* kOpen =
    "load CasualMode\n"
    "set MyAdsManager.rewardedAdSequence Admob_Applovin\n"
    "set MyAdsManager.interstitialAdSequence Admob_Applovin\n"
    "wait 5\n";

sim::Result RunScript(const std::string& body) { return sim::Run(std::string(kOpen) + body, sim::Options{}); }

const sim::Json& Printed(const sim::Result& r, size_t i) { return r.report["prints"][i]["value"]; }

TEST(CasualModeScenario, WearAndTakeOffFollowTheTableAndTheTotal) {
  auto r = RunScript(
      "tap CasualMode.dressList[1]\n"
      "print CasualMode.dressValue\n"
      "wait 2\n"
      "print CasualMode.totalScore\n"
      "tap /Canvas/GamePlayPanel/AllScrollers/MakeUpButton\n"  // the make-up half holds the hair tab
      "tap CasualMode.categories[7]\n"
      "tap CasualMode.hairList[0]\n"
      "wait 2\n"
      "print CasualMode.hairValue\n"
      "print CasualMode.totalScore\n"
      "tap /Canvas/GamePlayPanel/AllScrollers/TakeOff\n"
      "print CasualMode.hairValue\n"
      "print CasualMode.totalScore\n"
      "print CasualMode.uIElements.DefaultHairs\n"
      "print CasualMode.selectedItem\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), 8300);
  EXPECT_EQ(Printed(r, 1)["text"], "8,300");
  EXPECT_EQ(Printed(r, 2), 7200);
  EXPECT_EQ(Printed(r, 3)["text"], "15,500");
  EXPECT_EQ(Printed(r, 4), 0);
  EXPECT_EQ(Printed(r, 5)["text"], "8,300");  // at once on a take-off
  EXPECT_EQ(Printed(r, 6)["active"], true);
  EXPECT_EQ(Printed(r, 7), "Hair");
}

TEST(CasualModeScenario, ABuyIsPaidShownAndSavedAtOnce) {
  auto r = RunScript(
      "print CasualMode.dressList[4].LockIcon\n"
      "print CasualMode.dressList[4].coinSlot\n"
      "print CasualMode.dressList[4].unlockCoins\n"
      "print CasualMode.dressList[2].hot\n"
      "print SaveData.casualProps.dressLocked\n"
      "print SaveData.Coins\n"
      "tap CasualMode.dressList[4]\n"
      "print CasualMode.uIElements.unlockPanel\n"
      "print CasualMode.oppElements.requirdCoins\n"
      "tap /Canvas/UnlockPanel/Panel/Buy\n"
      "print SaveData.Coins\n"
      "print CasualMode.dressValue\n"
      "print CasualMode.dressList[4].LockIcon\n"
      "print CasualMode.dressList[4].coinSlot\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0)["active"], true);
  EXPECT_EQ(Printed(r, 1)["active"], true);
  EXPECT_EQ(Printed(r, 2)["text"], "500");
  EXPECT_EQ(Printed(r, 3)["active"], true);
  EXPECT_EQ(Printed(r, 4)[4], true);
  EXPECT_EQ(Printed(r, 5), 2000);
  EXPECT_EQ(Printed(r, 6)["active"], true);
  EXPECT_EQ(Printed(r, 7)["text"], "500");
  EXPECT_EQ(Printed(r, 8), 1500);
  EXPECT_EQ(Printed(r, 9), 9400);
  EXPECT_EQ(Printed(r, 10)["active"], false);
  EXPECT_EQ(Printed(r, 11)["active"], false);
  // The run ends on the purchase: the file already holds it.
  const auto& save = r.report["save"];
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["Coins"], 1500);
  EXPECT_EQ(save["casualProps"]["dressLocked"][4], false);
  EXPECT_EQ(save["casualProps"]["dressLocked"].size(), 15u);
}

TEST(CasualModeScenario, AVideoUnlocksWearsAndSaves) {
  auto r = RunScript(
      "drag CasualMode.uIElements.dressScroller 900 1710 600 1710 300 1710\n"
      "print CasualMode.dressList[6].VideoSlot\n"
      "tap CasualMode.dressList[6]\n"
      "wait 2\n"
      "print CasualMode.dressValue\n"
      "print CasualMode.dressList[6].VideoSlot\n"
      "print SaveData.casualProps.dressLocked\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0)["active"], true);
  EXPECT_EQ(Printed(r, 1), 9450);
  EXPECT_EQ(Printed(r, 2)["active"], false);
  EXPECT_EQ(Printed(r, 3)[6], false);
  EXPECT_EQ(r.report["save"]["casualProps"]["dressLocked"][6], false);
  EXPECT_EQ(r.report["save"]["Coins"], 2000);
}

const char* const kDressAndPreview = test::kCasualDressAndPreview;

// Game time of the first play of `slot` at or after `from`; -1 when none.
double SoundAt(const sim::Result& r, const std::string& slot, double from = 0) {
  for (const auto& s : r.report["sounds"])
    if (s["event"] == "play" && s["slot"] == slot && s["time"].get<double>() >= from - 1e-9) return s["time"];
  return -1;
}

TEST(CasualModeScenario, AWinPays2000OnTheTimeLine) {
  auto r = RunScript(std::string(kDressAndPreview) +
                     "tap /Canvas/PreviewPanel/Submit\n"
                     "set CasualMode.oppoDressValue 0\n"  // she loses her dress: the player wins
                     "until inactive CasualMode.judgementPanel 30\n"
                     "print CasualMode.playerTotal\n"
                     "print CasualMode.opTotal\n"
                     "wait 12\n"
                     "print SaveData.Coins\n"
                     "print CasualMode.Star[0]\n"
                     "print CasualMode.Star[1]\n"
                     "print SaveData.LevelsUnlocked\n"
                     "print CasualMode.starsRule\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), 8200 + 7200 + 2200 + 4200);
  EXPECT_GE(Printed(r, 0).get<int>(), Printed(r, 1).get<int>());
  EXPECT_EQ(Printed(r, 2), 4000);
  EXPECT_EQ(Printed(r, 3)["active"], true);  // 21800: one star
  EXPECT_EQ(Printed(r, 4)["active"], false);
  EXPECT_EQ(Printed(r, 5), 2);
  // Under the stars, what the next two take.
  EXPECT_EQ(Printed(r, 6)["active"], true);
  EXPECT_EQ(Printed(r, 6)["text"], "2 stars at 70,000 points \u00b7 3 at 90,000");
  EXPECT_EQ(r.report["save"]["Coins"], 4000);
  // Submit's click, the celebration at the comparison 23.5 s later, and the coins handed to the counter 4.3 + 2.2 s
  // after that (it starts counting at its next frame tick).
  const double submit = SoundAt(r, "BtnSfx", SoundAt(r, "AppearSfx"));
  ASSERT_GT(submit, 0);
  EXPECT_NEAR(SoundAt(r, "CelebrateSfx") - submit, 23.5, 1e-6);
  EXPECT_NEAR(SoundAt(r, "CoinSfx", submit) - submit, 23.5 + 4.3 + 2.2 + 1.0 / 60, 1e-6);
  EXPECT_LT(SoundAt(r, "LoseSfx"), 0);
}

TEST(CasualModeScenario, ALossPaysNothing) {
  auto r = RunScript(std::string(kDressAndPreview) +
                     "tap /Canvas/PreviewPanel/Submit\n"
                     "set CasualMode.oppoDressValue 99999\n"
                     "wait 30\n"
                     "print SaveData.Coins\n"
                     "print CasualMode.uIElements.levelFailed\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), 2000);
  EXPECT_EQ(Printed(r, 1)["active"], true);
  EXPECT_EQ(r.report["save"]["Coins"], 2000);
  const double submit = SoundAt(r, "BtnSfx", SoundAt(r, "AppearSfx"));
  EXPECT_NEAR(SoundAt(r, "LoseSfx") - submit, 23.5, 1e-6);
  EXPECT_LT(SoundAt(r, "CoinSfx", submit), 0);
}

// The camera on the end screen once brought the preview panel back, whose Submit lay over Next and judged and
// paid again. The photo now leaves the end screen as it was: Next is the button under the finger.
TEST(CasualModeScenario, APhotoFromTheEndScreenLeavesNextUsableAndNoSecondJudging) {
  auto r = RunScript(std::string(kDressAndPreview) +
                     "tap /Canvas/PreviewPanel/Submit\n"
                     "set CasualMode.oppoDressValue 0\n"  // a win
                     "until active CasualMode.Star[0] 40\n"
                     "wait 3\n"
                     "print SaveData.Coins\n"
                     "tap /Canvas/LevelComplete/Buttons/Camera\n"
                     "wait 2\n"
                     "print CasualMode.preViewPanel\n"
                     "print CasualMode.uIElements.levelComplete\n"
                     "tap /Canvas/LevelComplete/Buttons/Next\n"
                     "until scene ModeSelection 10\n"
                     "print SaveData.Coins\n"
                     "print SaveData.LevelsUnlocked\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), 4000);
  EXPECT_EQ(Printed(r, 1)["active"], false);
  EXPECT_EQ(Printed(r, 2)["active"], true);
  EXPECT_EQ(Printed(r, 3), 4000);
  EXPECT_EQ(Printed(r, 4), 2);
  EXPECT_EQ(r.report["files"].size(), 1u);  // the photo was taken
  int celebrations = 0;
  for (const auto& snd : r.report["sounds"]) celebrations += snd["event"] == "play" && snd["slot"] == "CelebrateSfx";
  EXPECT_EQ(celebrations, 1);
}

// A full-screen ad stands the game still as a phone pauses an app it covers: the interstitial that Submit
// opens delays the verdict by exactly the time it stayed open, and the judging's own time line is unchanged.
TEST(CasualModeScenario, AnInterstitialAtSubmitDelaysTheJudgingByTheTimeItWasOpen) {
  auto judge = [](bool withAd) {
    return sim::Run(std::string(withAd ? "" : "ads admob interstitial nofill\n") + kOpen + kDressAndPreview +
                        "print MyAdsManager.isAdmobInterstitialAvailable\n"
                        "tap /Canvas/PreviewPanel/Submit\n"
                        "until inactive CasualMode.judgementPanel 40\n"
                        "print MyAdsManager.isAdmobInterstitialAvailable\n",
                    sim::Options{});
  };
  auto withAd = judge(true), without = judge(false);
  ASSERT_TRUE(withAd.ok) << withAd.error;
  ASSERT_TRUE(without.ok) << without.error;
  EXPECT_EQ(Printed(withAd, 0), true);
  EXPECT_EQ(Printed(without, 0), false);
  auto took = [](const sim::Result& r, const char* clock) {
    const auto& p = r.report["prints"];
    return p[1][clock].get<double>() - p[0][clock].get<double>();
  };
  double shown = -1, closed = -1;
  for (const auto& e : withAd.report["ads"]) {
    if (e.value("call", "") == "Interstitial.Show") shown = e["t"];
    if (e.value("event", "") == "Interstitial.FullScreenContentClosed") closed = e["t"];
  }
  ASSERT_GT(shown, 0);
  ASSERT_GT(closed, shown);
  EXPECT_NEAR(closed - shown, 1.0, 1e-9);  // the runner's test ads close after a second
  EXPECT_NEAR(took(withAd, "realTime") - took(without, "realTime"), closed - shown, 1e-9);
  EXPECT_NEAR(took(withAd, "time"), took(without, "time"), 1e-9);
}

// PNG header: width, height and colour type (2 = RGB, 6 = RGBA).
struct PngHeader {
  uint32_t w = 0, h = 0;
  int colour = -1;
};
PngHeader ReadHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b(std::istreambuf_iterator<char>(in), {});
  PngHeader h;
  if (b.size() < 26) return h;
  auto be = [&](size_t i) {
    return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3];
  };
  h.w = be(16);
  h.h = be(20);
  h.colour = b[25];
  return h;
}

TEST(CasualModeScenario, PhotosGoToTheGalleryAndTheShareSheet) {
  test::TempDir home;
  sim::Options opt;
  opt.home = home.path();
  auto r = sim::Run(std::string(kOpen) + kDressAndPreview +
                        "tap /Canvas/PreviewPanel/Camera\n"
                        "print CasualMode.preViewPanel\n"
                        "wait 0.5\n"
                        "print CasualMode.uIElements.SS_Panel\n"
                        "print CasualMode.uIElements.screenShotImg\n"
                        "wait 1.2\n"
                        "print CasualMode.preViewPanel\n"
                        "print CasualMode.uIElements.SS_Panel\n"
                        "tap /Canvas/PreviewPanel/Camera\n"  // the same second: the same name
                        "wait 2\n"
                        "tap /Canvas/PreviewPanel/Share\n"
                        "wait 0.2\n"
                        "tap /Canvas/PreviewPanel/Share\n"
                        "wait 0.2\n",
                    opt);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0)["active"], false);  // hidden for the capture
  EXPECT_EQ(Printed(r, 1)["active"], true);
  EXPECT_EQ(Printed(r, 2)["picture"], "capture/ScreenShot");
  EXPECT_EQ(Printed(r, 3)["active"], true);  // back 1.6 s later
  EXPECT_EQ(Printed(r, 4)["active"], false);
  const auto& files = r.report["files"];
  ASSERT_EQ(files.size(), 4u);
  // The runner's clock stands still, so both photos of the run are named after the same local second.
  const auto fixed = std::chrono::system_clock::from_time_t(Services::kTestEpochSeconds);
  const std::string gallery = "My Pictures/ScreenShot_" + LocalClock::Format(fixed, "yyyy-MM-dd_HH-mm-ss") + ".png";
  for (int i : {0, 1}) {
    const std::string f = files[size_t(i)];
    EXPECT_EQ(f.substr(f.size() - gallery.size()), gallery);
  }
  for (int i : {2, 3}) EXPECT_EQ(std::filesystem::path(std::string(files[size_t(i)])).filename(), "sharedImage.png");
  // One shared picture in the cache, the whole screen, without alpha.
  const auto cache = home.path() / "cache";
  int pictures = 0;
  for (auto& e : std::filesystem::directory_iterator(cache)) pictures += e.path().extension() == ".png";
  EXPECT_EQ(pictures, 1);
  PngHeader h = ReadHeader(cache / "sharedImage.png");
  EXPECT_EQ(h.w, 1080u);
  EXPECT_EQ(h.h, 1920u);
  EXPECT_EQ(h.colour, 2);
  // The gallery picture the report names is a real file a script can open: the whole screen, with alpha.
  h = ReadHeader(std::string(files[0]));
  EXPECT_EQ(h.w, 1080u);
  EXPECT_EQ(h.h, 1920u);
  EXPECT_EQ(h.colour, 6);
}

// The photo panel once said "Saved" from the capture on, whether or not the picture was kept; it says
// "Saving…" while the picture is written, then where it went, in the album's own name, or that it did not.
TEST(CasualModeScenario, ThePhotoPanelSaysWhetherThePictureWasSaved) {
  struct Case {
    bool albumBlocked;  // a file where the album folder would go: the gallery cannot write
    const char* after;
  };
  for (const Case& c :
       {Case{false, "Saved to My Pictures"}, Case{true, "The picture could not be saved to My Pictures"}}) {
    SCOPED_TRACE(c.after);
    test::TempDir home;
    if (c.albumBlocked) {
      std::filesystem::create_directories(home.path() / "pictures");
      std::ofstream(home.path() / "pictures" / "My Pictures") << "not a folder";
    }
    sim::Options opt;
    opt.home = home.path();
    auto r = sim::Run(std::string(kOpen) + kDressAndPreview +
                          "tap /Canvas/PreviewPanel/Camera\n"
                          "wait 0.5\n"
                          "print CasualMode.uIElements.photoNote\n"
                          "wait 0.5\n"
                          "print CasualMode.uIElements.photoNote\n"
                          "print CasualMode.uIElements.SS_Panel\n"
                          "wait 0.8\n"
                          "print CasualMode.preViewPanel\n",
                      opt);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Printed(r, 0)["text"], "Saving\u2026");
    EXPECT_EQ(Printed(r, 1)["text"], c.after);
    EXPECT_EQ(Printed(r, 2)["active"], true);  // the panel keeps its time either way
    EXPECT_EQ(Printed(r, 3)["active"], true);
  }
}

// The end screen has one Home button, its own: the contest's one at the top is put away with the dressing.
TEST(CasualModeScenario, TheResultHasOneHomeButton) {
  test::TempDir home;
  sim::Options opt;
  opt.home = home.path();
  auto r = sim::Run(std::string(kOpen) + kDressAndPreview +
                        "tap /Canvas/PreviewPanel/Submit\n"
                        "set CasualMode.oppoDressValue 0\n"  // a win
                        "until active CasualMode.Star[0] 40\n"
                        "print /Canvas/GamePlayPanel/UI_Panel\n"
                        "print /Canvas/LevelComplete/Buttons/Home\n",
                    opt);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0)["active"], false);
  EXPECT_EQ(Printed(r, 1)["active"], true);
}

}  // namespace
}  // namespace sd
