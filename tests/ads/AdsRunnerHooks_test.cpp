// The headless runner's `ads` command and the report's "ads" key, played through the runner in-process:
// the default timings (ready at once, fills after 0.5 s, a shown ad closes after 1 s, a rewarded one paying
// first), scripted outcomes, and refused commands.
#include <gtest/gtest.h>

#include "sim/Runner.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

sim::Result Play(const std::string& script) { return sim::Run(script, sim::Options{}); }

// Time of the first record entry with `key` == `name` (and, when given, the ad unit id), or -1.
double FirstAt(const Json& report, const std::string& key, const std::string& name) {
  for (auto& e : report["ads"])
    if (e.value(key, "") == name) return e["t"].get<double>();
  return -1;
}

bool Printed(const Json& report, size_t i, const Json& value) { return report["prints"][i]["value"] == value; }

TEST(AdsRunnerHooks, DefaultsReadyAtOnceFillAfterHalfASecondAndCloseAfterOne) {
  sim::Result r = Play(
      "wait 2.6\n"
      "print MyAdsManager.isAdmobRewardedAvailable\n"
      "set MyAdsManager.rewardedAdSequence Admob\n"
      "call MyAdsManager.ShowRewardedVideos()\n"
      "wait 0.5\n"  // game time: the ad's second on screen stands the game still
      "print MyAdsManager.isAdmobRewardedAvailable\n");
  ASSERT_TRUE(r.ok) << r.error;
  const Json& rep = r.report;
  double init = FirstAt(rep, "event", "Initialized");
  ASSERT_GE(init, 0);
  EXPECT_LT(init, 0.05);  // the first frames
  double asked = FirstAt(rep, "call", "Rewarded.Load"), filled = FirstAt(rep, "event", "Rewarded.Loaded");
  EXPECT_NEAR(filled - asked, 0.5, 0.02);
  EXPECT_TRUE(Printed(rep, 0, true));
  double shown = FirstAt(rep, "event", "Rewarded.FullScreenContentOpened");
  double paid = FirstAt(rep, "event", "Rewarded.UserEarnedReward");
  double closed = FirstAt(rep, "event", "Rewarded.FullScreenContentClosed");
  EXPECT_NEAR(paid - shown, 1.0, 0.05);
  EXPECT_GE(closed, paid);
  EXPECT_TRUE(Printed(rep, 1, false));
}

TEST(AdsRunnerHooks, ScriptedOutcomesApplyToLaterLoadsAndShows) {
  sim::Result r = Play(
      "ads admob rewarded nofill\n"
      "ads max rewarded fill\n"
      "ads max rewarded closeearly\n"
      "set MyAdsManager.rewardedAdSequence Admob_Applovin\n"
      "wait 2.6\n"
      "print MyAdsManager.isAdmobRewardedAvailable\n"
      "call MyAdsManager.ShowRewardedVideos()\n"
      "wait 2\n");
  ASSERT_TRUE(r.ok) << r.error;
  const Json& rep = r.report;
  EXPECT_TRUE(Printed(rep, 0, false));
  EXPECT_GE(FirstAt(rep, "event", "Rewarded.Displayed"), 0);  // MAX served it, placeholder id or not
  EXPECT_GE(FirstAt(rep, "event", "Rewarded.Hidden"), 0);
  EXPECT_LT(FirstAt(rep, "event", "Rewarded.ReceivedReward"), 0);  // closed early: no pay
}

TEST(AdsRunnerHooks, RefusedCommandsNameTheProblem) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  for (const Case& c :
       {Case{"ads orvad rewarded fill", "unknown network"}, Case{"ads admob video fill", "unknown kind"},
        Case{"ads max interstitial sometimes", "unknown outcome"},
        Case{"ads admob interstitial closeearly", "rewarded videos only"},
        Case{"ads admob banner failshow", "interstitials and rewarded videos only"}}) {
    sim::Result r = Play(std::string(c.line) + "\n");
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace sd
