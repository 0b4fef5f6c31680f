// The facial spa played through the headless runner on its real scene: each tool scrubbed over the face in
// strokes until its step is done, then Next opens the mode chosen before; and Back returns to mode selection.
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

TEST(SpaScenario, SixToolsTreatTheFaceAndNextOpensTheChosenMode) {
  const char* tools[] = {"GreenPuff", "shower", "towel", "BlueCreem", "showerTwo", "towelTwo"};
  std::string script =
      "set GameManager.modeName CasualMode\n"
      "load FacialSpa\n"
      "print FacialScript.actionType\n"        // 0
      "print FacialScript.nextButton\n"        // 1
      "wait 1.6\n";
  for (const char* tool : tools) {
    script += std::string("drag FacialScript.") + tool + Strokes(13) + "\n";
    script += "print FacialScript.actionType\n";  // 2..7
    script += "wait 2.1\n";
  }
  script +=
      "print FacialScript.nextButton\n"          // 8
      "print FacialScript.greenMask\n"           // 9
      "print FacialScript.blueMask\n"            // 10
      "tap FacialScript.nextButton\n"
      "until scene CasualMode 6\n";
  sim::Result r = Play(script);
  ASSERT_TRUE(r.ok) << r.error;
  const Json& prints = r.report["prints"];
  auto value = [&](size_t i) { return prints[i]["value"]; };
  EXPECT_EQ(value(0), "applyGreenMask");
  EXPECT_EQ(value(1)["active"], false);
  const char* steps[] = {"WashGreen", "DryGreen", "applyBlueMask", "WashBlue", "TowelDry", "TowelDry"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(value(2 + i), steps[i]) << "after " << tools[i];
  EXPECT_EQ(value(8)["active"], true);
  EXPECT_EQ(value(9)["active"], false) << "washed off";
  EXPECT_EQ(value(10)["active"], false) << "washed off";
  EXPECT_EQ(r.report["scene"], "CasualMode");

  const Json& report = r.report;
  EXPECT_EQ(Count(report, "play", "taskkSfx"), 6) << "one chime per step";
  EXPECT_EQ(Count(report, "play", "AppearSfx"), 1);
  EXPECT_EQ(Count(report, "play", "BtnSfx"), 1);
  // The tools' press events play the spa sounds: cream for the puff and the brush, water for the showers,
  // the towel sound for the towels; the water stops whenever a tool is let go.
  EXPECT_EQ(Count(report, "play", "creamSfx"), 2);
  EXPECT_EQ(Count(report, "play", "WaterSfx"), 2);
  EXPECT_EQ(Count(report, "play", "TowelSfx"), 2);
  EXPECT_GE(Count(report, "stop", "WaterSfx"), 2);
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
