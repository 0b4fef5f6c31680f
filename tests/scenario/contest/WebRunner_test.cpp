// The runner built for the web (build-web/styleduel-sim.js under Node) against the desktop runner: for the same
// script and seed, a whole contest in every mode gives the same report, save file, preferences, analytics log,
// captures and gallery pictures, byte for byte (the web's SDL blends translucent pixels as the desktop's MMX
// blitter does, and its text is shaped by HarfBuzz as the desktop's is: scripts/web-deps.sh).
// STYLEDUEL_WEB_RUNNER names the web runner (CI sets it once build-web is built); without it these tests are
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/TempDir.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The whole contest as a player meets it from a fresh home: the consent, the mode bought with videos, the
// match-up, the four required categories and an accessory, a capture of the dressing, the preview and its
// photo, the judging to the end screen.
std::string WholeContest(const ContestModeCase& m) {
  ModeScript s(m.table());
  const std::string card = "ModeSelection.modeList[" + std::to_string(m.card) + "]";
  s.Do("tap /Canvas/Dialog/Panel/Yes");
  s.Do("until scene MyMainMenu 6");
  s.Do("wait 0.5");
  s.Do("tap /Canvas/AvatarPanel/Panel/Save");
  s.Do("tap /Canvas/UI_Panel/Play");
  s.Do("until scene ModeSelection 5");
  s.Do("wait 0.3");
  if (m.card == 4) s.Do("drag /Canvas/UI_Panel/ModeScroller 540 1600 540 1200 540 800\nwait 0.5");
  for (int v = 0; v < 3; ++v) {  // enough videos for the dearest mode; a bought mode opens its match-up
    s.Do("tap " + card);
    s.Do("wait 0.5");
    s.Do("tap /Canvas/UI_Panel/NeedMoreCoins/Panel/Watch");
    s.Do("wait 4");
  }
  s.Do("tap " + card);
  s.Do("until active ModeSelection.StartBtn 6");
  s.Do("tap ModeSelection.StartBtn");
  s.Do("until scene " + std::string(m.table().scene) + " 10");
  s.Do("wait 1");
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) s.Wear(s.Value(name), 3);
  s.Wear(m.table().catalogueOrder[8], 1);
  s.Do("wait 2.5");
  s.Do("capture dressing.png");
  s.Print(s.Field("totalScore"));
  s.Do("tap " + s.Field("oppElements.previewButton"));
  s.Do("wait 3.5");
  s.Do("tap /Canvas/PreviewPanel/Camera");
  s.Do("wait 2");
  s.Do("tap /Canvas/PreviewPanel/Submit");
  s.Do("wait 36");
  s.Print(s.Field("playerTotal"));
  s.Print(s.Field("opTotal"));
  s.Print("SaveData.Coins");
  s.Do("capture result.png");
  return s.script;
}

class WebRunnerMatchesDesktop : public ::testing::TestWithParam<ContestModeCase> {};

TEST_P(WebRunnerMatchesDesktop, AWholeContestGivesTheSameFiles) {
  const char* web = std::getenv("STYLEDUEL_WEB_RUNNER");
  if (!web || !*web) GTEST_SKIP() << "STYLEDUEL_WEB_RUNNER is not set (build-web/styleduel-sim.js)";
  ASSERT_TRUE(fs::exists(web)) << web;
  TempDir tmp;
  const fs::path script = tmp.path() / "contest.sd";
  std::ofstream(script) << WholeContest(GetParam());
  // Both run in the same folder with the same home (the report and the log name the home), one after the
  // other; the desktop's files are moved aside first.
  const fs::path work = tmp.path() / "run";
  auto run = [&](const std::string& runner, const fs::path& keep) {
    fs::create_directories(work);
    const std::string cmd = "cd '" + work.string() + "' && " + runner + " --seed 11 --home '" +
                            (work / "home").string() + "' --report '" + (work / "report.json").string() + "' '" +
                            script.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    fs::rename(work, keep);
  };
  run(STYLEDUEL_SIM_BIN, tmp.path() / "desktop");
  run("node --no-experimental-fetch '" + std::string(web) + "'", tmp.path() / "web");

  const std::string report = Slurp(tmp.path() / "desktop" / "report.json");
  ASSERT_NE(report.find("\"ok\": true"), std::string::npos) << report.substr(0, 400);
  std::vector<fs::path> files;
  for (const char* file : {"report.json", "home/data/SavedGame.json", "home/config/prefs.json",
                           "home/data/analytics_events.jsonl", "dressing.png", "result.png"})
    files.emplace_back(file);
  const fs::path gallery = tmp.path() / "desktop" / "home" / "pictures";
  for (const auto& e : fs::recursive_directory_iterator(gallery))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), tmp.path() / "desktop"));
  EXPECT_GT(files.size(), 6u) << "the photo of the look is in the gallery";
  for (const fs::path& file : files) {
    const std::string desktop = Slurp(tmp.path() / "desktop" / file);
    EXPECT_FALSE(desktop.empty()) << file;
    EXPECT_TRUE(desktop == Slurp(tmp.path() / "web" / file)) << file << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WebRunnerMatchesDesktop, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
