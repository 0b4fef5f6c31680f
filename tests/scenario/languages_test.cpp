// The game played in each of its languages through the runner: chosen as the settings choose it, kept in the
// preference store, and every text on the screens on the way (drawn at 150 % text) has its catalogue entry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/Language.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

// The installed tree's full flow (consent, profile, a casual contest to its result, back to the styles), with
// the language chosen once the menu is up and a picture of each screen on the way: a picture draws every label
// that shows.
std::string FlowIn(const std::string& tag, const std::filesystem::path& pictures) {
  std::ifstream in(std::filesystem::path(STYLEDUEL_TEST_DATA).parent_path() / "install" / "full_flow.sd");
  std::string script, line;
  int shot = 0;
  const auto capture = [&] { return "capture " + (pictures / (std::to_string(shot++) + ".png")).string() + "\n"; };
  while (std::getline(in, line)) {
    if (line.rfind("capture ", 0) == 0) {
      script += capture();
      continue;
    }
    script += line + "\n";
    if (line == "until scene MyMainMenu 6")
      script += "call ComfortSettings.SetLanguage(\"" + tag +
                "\")\ncall ComfortSettings.NextTextSize()\ncall ComfortSettings.NextTextSize()\n";
    if (line.rfind("until scene", 0) == 0 || line == "wait 45") script += "wait 0.5\n" + capture();
  }
  return script;
}

TEST(Languages, EveryScreenOfAContestShowsOnlyCatalogueTextsInEachLanguage) {
  for (const Language::Info& language : Language::All()) {
    test::TempDir dir;
    sim::Options opt;
    opt.seed = 3;
    opt.home = dir.path() / "home";
    const sim::Result r = sim::Run(FlowIn(language.tag, dir.path()), opt);
    ASSERT_TRUE(r.ok) << language.tag << ": " << r.error;
    EXPECT_EQ(r.report["prefs"]["Language"], language.tag);
    EXPECT_STREQ(Language::Current().tag, language.tag);
    for (const auto& l : r.report["log"])
      EXPECT_EQ(l.get<std::string>().find("Language: no"), std::string::npos) << language.tag << ": " << l;
  }
}

// The starting name is the game's word for her: in her language on the menu, in the profile's field and in the
// contest, while what is stored stays the starting "Player" when she saves it as shown; a name she types is hers.
TEST(Languages, TheStartingNameIsShownInHerLanguageAndStoredAsTheStartingOne) {
  for (const Language::Info& language : Language::All()) {
    SCOPED_TRACE(language.tag);
    test::TempDir dir;
    sim::Options opt;
    opt.home = dir.path() / "home";
    const sim::Result r = sim::Run(std::string("tap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 6\n") +
                                       "call ComfortSettings.SetLanguage(\"" + language.tag + "\")\n" +
                                       "load MyMainMenu\n"
                                       "wait 0.5\n"
                                       "tap /Canvas/UI_Panel/Edit\n"
                                       "wait 0.5\n"
                                       "print MainMenu.editorName.text\n"
                                       "print MainMenu.mainName\n"
                                       "tap /Canvas/AvatarPanel/Panel/Save\n"
                                       "print MainMenu.mainName\n"
                                       "print SaveData.PlayerName\n"
                                       "load CasualMode\n"
                                       "wait 1\n"
                                       "print CasualMode.PlayerNameInMode\n",
                                   opt);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string shown = Language::Tr("Player");
    if (std::string(language.tag) != "en") {
      EXPECT_NE(shown, "Player");
    }
    const auto& p = r.report["prints"];
    EXPECT_EQ(p[0]["value"], shown);
    EXPECT_EQ(p[1]["value"]["text"], shown);
    EXPECT_EQ(p[2]["value"]["text"], shown);
    EXPECT_EQ(p[3]["value"], "Player");
    EXPECT_EQ(p[4]["value"]["text"], shown);
  }
}

TEST(Languages, AnUnknownChoiceIsEnglish) {
  test::TempDir dir;
  sim::Options opt;
  opt.home = dir.path() / "home";
  const sim::Result r = sim::Run(
      "tap /Canvas/Dialog/Panel/Yes\nuntil scene MyMainMenu 6\n"
      "call ComfortSettings.SetLanguage(\"hi\")\n"
      "call ComfortSettings.SetLanguage(\"tlh\")\n"
      "print /Canvas/ComfortPanel/Panel/Language/Value\n",
      opt);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.report["prefs"]["Language"], "en");
  EXPECT_EQ(r.report["prints"][0]["value"]["text"], "English");
}

}  // namespace
}  // namespace sd
