// The runner built for the web (build-web/styleduel-sim.js under Node) against the desktop runner: for the same
// script and seed, a whole contest in every mode gives the same report, save file, preferences, analytics log,
// captures and gallery pictures, byte for byte (the web's SDL blends translucent pixels as the desktop's MMX
// blitter does, its text is shaped by HarfBuzz and its glyphs' curves are flattened as the desktop's are:
// scripts/web-deps.sh).
// STYLEDUEL_WEB_RUNNER names the web runner (CI sets it once build-web is built); without it these tests are
// skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

const char* WebRunner() {
  const char* web = std::getenv("STYLEDUEL_WEB_RUNNER");
  return web && *web ? web : nullptr;
}

// The script run by the desktop runner into <dir>/desktop and by the web one into <dir>/web. Both run in the same
// folder with the same home (the report and the log name the home), one after the other; the desktop's files
// are moved aside first.
void RunOnBoth(const std::string& contents, const fs::path& dir) {
  const fs::path script = dir / "script.sd";
  std::ofstream(script) << contents;
  const fs::path work = dir / "run";
  auto run = [&](const std::string& runner, const fs::path& keep) {
    fs::create_directories(work);
    const std::string cmd = "cd '" + work.string() + "' && " + runner + " --seed 11 --home '" +
                            (work / "home").string() + "' --report '" + (work / "report.json").string() + "' '" +
                            script.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    fs::rename(work, keep);
  };
  run(STYLEDUEL_SIM_BIN, dir / "desktop");
  run("node --no-experimental-fetch '" + std::string(WebRunner()) + "'", dir / "web");
}

void ExpectSameFiles(const fs::path& dir, const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    const std::string desktop = Slurp(dir / "desktop" / file);
    EXPECT_FALSE(desktop.empty()) << file;
    EXPECT_TRUE(desktop == Slurp(dir / "web" / file)) << file << " differs";
  }
}

class WebRunnerMatchesDesktop : public ::testing::TestWithParam<ContestModeCase> {};

TEST_P(WebRunnerMatchesDesktop, AWholeContestGivesTheSameFiles) {
  if (!WebRunner()) GTEST_SKIP() << "STYLEDUEL_WEB_RUNNER is not set (build-web/styleduel-sim.js)";
  ASSERT_TRUE(fs::exists(WebRunner())) << WebRunner();
  TempDir tmp;
  RunOnBoth(WholeContest(GetParam()), tmp.path());

  const std::string report = Slurp(tmp.path() / "desktop" / "report.json");
  ASSERT_NE(report.find("\"ok\": true"), std::string::npos) << report.substr(0, 400);
  std::vector<fs::path> files{"report.json",
                              "home/data/SavedGame.json",
                              "home/config/prefs.json",
                              "home/data/analytics_events.jsonl",
                              "dressing.png",
                              "result.png"};
  const fs::path gallery = tmp.path() / "desktop" / "home" / "pictures";
  for (const auto& e : fs::recursive_directory_iterator(gallery))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), tmp.path() / "desktop"));
  EXPECT_GT(files.size(), 6u) << "the photo of the look is in the gallery";
  ExpectSameFiles(tmp.path(), files);
}

// The web runner reads the same catalogues: in each language the menu, its comfort settings and the styles,
// each drawn (every label shown looks its text up), give the desktop's report, whose log would name any text
// the catalogue did not give and any catalogue that did not open, and the same pixels.
TEST(WebRunnerLanguages, EachReadsItsCatalogueAsTheDesktopDoes) {
  if (!WebRunner()) GTEST_SKIP() << "STYLEDUEL_WEB_RUNNER is not set (build-web/styleduel-sim.js)";
  for (const char* tag : {"hi", "es", "pt-BR", "id"}) {
    TempDir tmp;
    RunOnBoth(std::string("tap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 6\n") +
                  "call ComfortSettings.SetLanguage(\"" + tag + "\")\nwait 0.5\n" +
                  "tap /Canvas/AvatarPanel/Panel/Save\ncall ComfortSettings.ShowComfort(true)\nwait 1\n" +
                  "capture comfort.png\ncall ComfortSettings.ShowComfort(false)\ntap /Canvas/UI_Panel/Play\n" +
                  "until scene ModeSelection 5\nwait 1\ncapture styles.png\n",
              tmp.path());
    const std::string report = Slurp(tmp.path() / "web" / "report.json");
    ASSERT_NE(report.find("\"ok\": true"), std::string::npos) << tag << ": " << report.substr(0, 400);
    EXPECT_EQ(report.find("Language:"), std::string::npos) << tag;
    EXPECT_NE(report.find(std::string("\"Language\": \"") + tag + "\""), std::string::npos) << tag;
    ExpectSameFiles(tmp.path(), {"report.json", "home/config/prefs.json", "comfort.png", "styles.png"});
  }
}

// A damaged catalogue (cut inside its header, a table running past its end, not a catalogue at all) is logged
// and its language reads in English; the runner plays on.
TEST(WebRunnerLanguages, ADamagedCatalogueIsLoggedAndReadsInEnglish) {
  if (!WebRunner()) GTEST_SKIP() << "STYLEDUEL_WEB_RUNNER is not set (build-web/styleduel-sim.js)";
  TempDir tmp;
  const fs::path assets = tmp.path() / "assets", built = fs::path(WebRunner()).parent_path() / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(built))
    if (entry.path().filename() != "locale")
      fs::create_directory_symlink(fs::canonical(entry.path()), assets / entry.path().filename());
  fs::copy(built / "locale", assets / "locale", fs::copy_options::recursive);
  const auto word = [](const std::string& mo, size_t at) {
    uint32_t w;
    std::memcpy(&w, mo.data() + at, 4);
    return w;
  };
  const struct {
    const char* tag;
    std::function<void(std::string&)> spoil;
  } damaged[] = {
      {"hi", [](std::string& mo) { mo.resize(12); }},
      {"es",
       [&](std::string& mo) {
         // Past musl's own check of the table's start, short of room for its entries.
         const uint32_t at = uint32_t(mo.size() - 4 * word(mo, 8) - 4) & ~3u;
         std::memcpy(mo.data() + 16, &at, 4);
       }},
      {"id", [](std::string& mo) { mo.replace(0, 4, "junk"); }},
  };
  for (const auto& d : damaged) {
    const fs::path mo = assets / "locale" / d.tag / "LC_MESSAGES" / "styleduel.mo";
    std::string bytes = Slurp(mo);
    d.spoil(bytes);
    std::ofstream(mo, std::ios::binary | std::ios::trunc) << bytes;
    const fs::path script = tmp.path() / (std::string(d.tag) + ".sd");
    std::ofstream(script)
        << "tap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 6\ncall ComfortSettings.SetLanguage(\"" << d.tag
        << "\")\nwait 0.5\ncall ComfortSettings.ShowComfort(true)\nwait 1\ncapture "
        << (tmp.path() / "comfort.png").string() << "\n";
    const fs::path report = tmp.path() / (std::string(d.tag) + ".json");
    const std::string cmd = "STYLEDUEL_ASSETS='" + assets.string() + "' node --no-experimental-fetch '" + WebRunner() +
                            "' --home '" + (tmp.path() / d.tag).string() + "' --report '" + report.string() + "' '" +
                            script.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string r = Slurp(report);
    EXPECT_NE(r.find("\"ok\": true"), std::string::npos) << d.tag << ": " << r.substr(0, 400);
    EXPECT_NE(r.find("/locale/" + std::string(d.tag) + "/LC_MESSAGES/styleduel.mo is damaged"), std::string::npos)
        << d.tag;
    EXPECT_NE(r.find("no '" + std::string(d.tag) + "' text for \\\"Language\\\""), std::string::npos) << d.tag;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WebRunnerMatchesDesktop, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
