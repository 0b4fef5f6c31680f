// The five outfit modes, for tests that run once per mode: the table, how to put the controller on an object,
// the mode's art folder and save-file record, and its card on the mode-selection screen.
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

}  // namespace sd::test
