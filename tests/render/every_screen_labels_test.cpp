// Every screen and panel a player reaches, in every language at 150 % text, with no label cut: the runner
// plays tests/data/screens/every_screen.sd (the same tour the README's contact sheets are made from) once per
// language, and its `labels` checks measure every label drawn with the renderer's own text layout.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/Language.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

const std::filesystem::path kTour = std::filesystem::path(STYLEDUEL_TEST_DATA) / "screens" / "every_screen.sd";

// The tour with its language line set to `tag`.
std::string TourIn(const std::string& tag) {
  std::ifstream in(kTour);
  std::stringstream all;
  all << in.rdbuf();
  std::string script = all.str();
  const std::string english = "call ComfortSettings.SetLanguage(\"en\")";
  const size_t at = script.find(english);
  if (at == std::string::npos) return "";
  return script.replace(at, english.size(), "call ComfortSettings.SetLanguage(\"" + tag + "\")");
}

std::vector<std::string> Tags() {
  std::vector<std::string> tags;
  for (const Language::Info& l : Language::All()) tags.emplace_back(l.tag);
  return tags;
}

class EveryScreenLabels : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScreenLabels, FitTheirBoxesAt150PercentText) {
  const std::string& tag = GetParam();
  const std::string script = TourIn(tag);
  ASSERT_FALSE(script.empty()) << kTour << " has no English language line to replace";
  test::TempDir dir;
  sim::Options opt;
  opt.seed = 3;
  opt.home = dir.path() / "home";
  opt.captureBase = dir.path();
  const sim::Result r = sim::Run(script, opt);
  ASSERT_TRUE(r.ok) << tag << ": " << r.error;
  EXPECT_EQ(r.report["prefs"]["Language"], tag);
  EXPECT_EQ(r.report["prefs"]["TextScale"], 150);

  const auto& screens = r.report["labels"];
  ASSERT_GE(screens.size(), 100u) << "the tour measured too few screens";
  std::set<std::string> told;  // a label that stays cut over several screens is told once
  std::string faults;
  for (const auto& screen : screens) {
    const std::string name = screen["name"].get<std::string>();
    // A screen whose labels were not measured would pass whatever it showed.
    EXPECT_GT(screen["checked"].get<int>(), 0) << tag << ": " << name << " measured no label";
    for (const auto& f : screen["faults"]) {
      const std::string key = f["path"].get<std::string>() + "\x1f" + f["text"].get<std::string>();
      if (!told.insert(key).second) continue;
      faults += "\n  " + name + " (" + screen["scene"].get<std::string>() + "): " + f["path"].get<std::string>() +
                " \"" + f["text"].get<std::string>() + "\" " + f["why"].get<std::string>();
    }
  }
  EXPECT_TRUE(faults.empty()) << tag << " at 150 %:" << faults;
  // Each screen the README's sheets show was drawn.
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("capture ", 0) != 0) continue;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / line.substr(8))) << tag << ": " << line;
  }
  // Every text shown on the way has its catalogue entry.
  for (const auto& l : r.report["log"])
    EXPECT_EQ(l.get<std::string>().find("Language: no"), std::string::npos) << tag << ": " << l;
}

INSTANTIATE_TEST_SUITE_P(, EveryScreenLabels, ::testing::ValuesIn(Tags()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string name = i.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace sd
