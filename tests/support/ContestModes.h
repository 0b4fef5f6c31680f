// The five outfit modes, for tests that run once per mode: the table, how to put the controller on an object,
// the mode's art folder and save-file record, and its card on the mode-selection screen; and a runner script
// written with a mode's own field names.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contest/modes/CasualMode.h"
#include "contest/modes/LehngaScript.h"
#include "contest/modes/ModrenMode.h"
#include "contest/modes/PreWeddingMode.h"
#include "contest/modes/SareeMode.h"
#include "platform/engine/GameObject.h"

namespace sd::test {

struct ContestModeCase {
  const char* name;  // for test names
  const ModeTable& (*table)();
  ContestController* (*add)(GameObject* holder);
  const char* art;    // picture folder: "<art>/<category>/NN"
  const char* props;  // the mode's lock record in the save file
  int card;           // card position on the mode-selection screen
};

inline void PrintTo(const ContestModeCase& mode, std::ostream* os) { *os << mode.name; }

template <class M>
ContestController* AddMode(GameObject* holder) {
  return holder->AddComponent<M>();
}

inline const std::vector<ContestModeCase>& ContestModes() {
  static const std::vector<ContestModeCase> modes{
      {"Casual", &CasualTable, &AddMode<CasualMode>, "casual", "casualProps", 2},
      {"Lehnga", &LehngaTable, &AddMode<LehngaScript>, "lehnga", "lehngaProps", 0},
      {"Saree", &SareeTable, &AddMode<SareeMode>, "saree", "sarheeProps", 1},
      {"PreWedding", &PreWeddingTable, &AddMode<PreWeddingMode>, "prewedding", "preWeddingProps", 3},
      {"Modern", &ModrenTable, &AddMode<ModrenMode>, "modern", "modernProps", 4},
  };
  return modes;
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
