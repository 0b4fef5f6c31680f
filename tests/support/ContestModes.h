// The registered outfit modes, for tests that run once per mode: the table, how to put the controller on an
// object, the mode's art folder and save-file record, and its card on the mode-selection screen; and a runner
// script written with a mode's own field names.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contest/ContestController.h"
#include "contest/ModeTable.h"
#include "platform/data/Registry.h"
#include "platform/engine/GameObject.h"

namespace sd::test {

struct ContestModeCase {
  std::string name;  // for test names: the name of the mode's card ("Casual", "Lehnga")
  const ModeTable* mode;
  const char* art;    // picture folder: "<art>/<category>/NN"
  const char* props;  // the mode's lock record in the save file
  int card;           // card position on the mode-selection screen

  const ModeTable& table() const { return *mode; }
  // Puts the mode's registered controller on `holder`.
  ContestController* add(GameObject* holder) const {
    const TypeInfo* type = Registry::Get().Find(mode->controller);
    std::unique_ptr<Component> c = type ? type->Create() : nullptr;
    auto* contest = dynamic_cast<ContestController*>(c.get());
    if (!contest) {
      ADD_FAILURE() << mode->controller << " is not a registered contest controller";
      return nullptr;
    }
    holder->AttachComponent(std::move(c));
    return contest;
  }
};

inline void PrintTo(const ContestModeCase& mode, std::ostream* os) { *os << mode.name; }

// Every registered mode, by card position.
inline const std::vector<ContestModeCase>& ContestModes() {
  static const std::vector<ContestModeCase> modes = [] {
    std::vector<ContestModeCase> out;
    for (const ModeTable* t : RegisteredModeTables())
      out.push_back({t->card.name, t, t->art, t->lockList.key, t->card.position});
    return out;
  }();
  return modes;
}

// The registered mode whose card is named `name`, for the tests of one mode's own details.
inline const ContestModeCase& ContestMode(std::string_view name) {
  for (const auto& m : ContestModes())
    if (m.name == name) return m;
  ADD_FAILURE() << "no registered mode " << name;
  return ContestModes().front();
}

inline std::string ModeName(const ::testing::TestParamInfo<ContestModeCase>& info) { return info.param.name; }

// A runner script for one mode, one command a line, that counts its prints so a test can read them back.
class ModeScript {
 public:
  explicit ModeScript(const ModeTable& table) : table_(&table) {}

  const ModeTable& table() const { return *table_; }
  // "dressList[4]" -> "LehngaScript.dressList[4]"
  std::string Field(const std::string& path) const { return std::string(table_->controller) + "." + path; }
  int Value(const char* name) const { return FindCategory(*table_, name); }
  void Do(const std::string& command) { script += command + "\n"; }
  // A print command; its value is prints[index] of the report.
  size_t Print(const std::string& target) {
    Do("print " + target);
    return prints++;
  }
  // Taps card `card` of category `c`, from whichever half of the wardrobe shows: opens the half that holds
  // the category's tab, then the tab.
  void Wear(int c, int card) {
    const CategoryBinding& b = table_->categories[size_t(c)];
    Do(std::string("tap /Canvas/GamePlayPanel/AllScrollers/") +
       (b.view == View::MakeUp ? "MakeUpButton" : "DressUpButton"));
    Do("tap " + Field("categories[" + std::to_string(c) + "]"));
    Do("tap " + Field(std::string(b.cardList) + "[" + std::to_string(card) + "]"));
  }
  void Wear(const char* category, int card) { Wear(Value(category), card); }

  std::string script;
  size_t prints = 0;

 private:
  const ModeTable* table_;
};

}  // namespace sd::test
