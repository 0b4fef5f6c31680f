// The facial spa played through the headless runner on its real scenes, reached from mode selection's
// versus panel: each tool scrubbed over the face in strokes until its step is done, then Next opens the mode
// chosen before; and Back returns to mode selection.
#include <gtest/gtest.h>

#include <string>

#include "sim/Runner.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

sim::Result Play(const std::string& script) {
  sim::Options opt;
  opt.seed = 3;
  return sim::Run(script, opt);
}

int Count(const Json& report, const std::string& event, const std::string& slot) {
  int n = 0;
  for (auto& s : report["sounds"])
    if (s["event"] == event && s["slot"] == slot) ++n;
  return n;
}

// A stroke goes from the middle of the face (logical points, y down) to the counter below it and back: one
// entry into every layer it crosses. Thirteen strokes are more than any step needs.
std::string Strokes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 540 800 540 1260";
  return s;
}

// From a fresh home to the spa and on: consent, splash, profile, Play, the casual card, the match-up, "Spa
// first", the six steps done by dragging alone (each tool caught while it still glides in), Next, and the
// chosen contest opens.
TEST(SpaScenario, FromAFreshHomeThroughSpaFirstAndSixDraggedStepsIntoTheChosenContest) {
  const char* tools[] = {"GreenPuff", "shower", "towel", "BlueCreem", "showerTwo", "towelTwo"};
  std::string script =
      "tap /Canvas/Dialog/Panel/Yes\n"
      "until scene MyMainMenu 6\n"
      "until active /Canvas/AvatarPanel/Panel 2\n"
      "wait 0.5\n"
      "tap /Canvas/AvatarPanel/Panel/Save\n"
      "tap /Canvas/UI_Panel/Play\n"
      "until scene ModeSelection 5\n"
      "wait 0.3\n"
      "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
      "until active ModeSelection.StartBtn 6\n"
      "tap /Canvas/UI_Panel/VsPanel/Start/SpaFirst\n"
      "until scene FacialSpa 5\n"
      "print FacialScript.actionType\n"  // 0
      "print SpaGuide.stepTitle\n";      // 1
  for (const char* tool : tools) {
    // Caught halfway through its glide: the strokes count from the first one.
    script += std::string("until active FacialScript.") + tool + " 4\n" + "wait 0.4\n";
    script += std::string("drag FacialScript.") + tool + Strokes(3) + "\n";
    script += "print SpaGuide.progressFill.fillAmount\n";  // 2, 5, 8, ...
    script += std::string("drag FacialScript.") + tool + Strokes(10) + "\n";
    script += "print FacialScript.actionType\n";  // 3, 6, ...
    script += "print SpaGuide.stepTitle\n";       // 4, 7, ...
  }
  script +=
      "wait 0.5\n"
      "print FacialScript.nextButton\n"  // 20
      "print SpaGuide.celebration\n"     // 21
      "print FacialScript.greenMask\n"   // 22
      "print FacialScript.blueMask\n"    // 23
      "print /Canvas/Guide/StepPanel/Header\n"  // 24
      "tap FacialScript.nextButton\n"
      "until scene CasualMode 6\n";
  sim::Result r = Play(script);
  ASSERT_TRUE(r.ok) << r.error;
  const Json& prints = r.report["prints"];
  auto value = [&](size_t i) { return prints[i]["value"]; };
  EXPECT_EQ(value(0), "applyGreenMask");
  EXPECT_EQ(value(1)["text"], "Step 1 of 6");
  const char* steps[] = {"WashGreen", "DryGreen", "applyBlueMask", "WashBlue", "TowelDry", "TowelDry"};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(tools[i]);
    EXPECT_GT(value(2 + 3 * i).get<double>(), 0.1) << "the first three strokes counted";
    EXPECT_EQ(value(3 + 3 * i), steps[i]);
    if (i < 5) {
      EXPECT_EQ(value(4 + 3 * i)["text"], "Step " + std::to_string(i + 2) + " of 6");
    }
  }
  EXPECT_EQ(value(20)["active"], true);
  EXPECT_EQ(value(21)["active"], true) << "the celebration";
  EXPECT_EQ(value(22)["active"], false) << "washed off";
  EXPECT_EQ(value(23)["active"], false) << "washed off";
  EXPECT_EQ(value(24)["active"], false) << "the title's ribbon gives way to the celebration's";
  EXPECT_EQ(r.report["scene"], "CasualMode");

  const Json& report = r.report;
  EXPECT_EQ(Count(report, "play", "taskkSfx"), 6) << "one chime per step";
  EXPECT_EQ(Count(report, "play", "CelebrateSfx"), 1);
  // The tools' press events play the spa sounds: cream for the puff and the brush, water for the showers,
  // the towel sound for the towels (two presses per tool here); the water stops whenever a tool is let go.
  EXPECT_EQ(Count(report, "play", "creamSfx"), 4);
  EXPECT_EQ(Count(report, "play", "WaterSfx"), 4);
  EXPECT_EQ(Count(report, "play", "TowelSfx"), 4);
  EXPECT_GE(Count(report, "stop", "WaterSfx"), 4);
}

TEST(SpaScenario, BackReturnsToModeSelection) {
  sim::Result r = Play(
      "load FacialSpa\n"
      "wait 1\n"
      "tap /Canvas/Back\n"
      "print FacialScript.loadingPanel\n"
      "until scene ModeSelection 6\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.report["prints"][0]["value"]["active"], true);
  EXPECT_EQ(r.report["scene"], "ModeSelection");
}

}  // namespace
}  // namespace sd
