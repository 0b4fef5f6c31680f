// The coin label: shows the balance, and when asked counts a reward onto it in visible steps (0.1 s of real
// time apart), crediting SaveData.Coins as it goes and saving once at the end.
//
//   adder->addCoins = 2000;  adder->addNow = true;    // ten steps of 200 with the default doItrations
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"

namespace sd {

class Text;

class CoinsAdder : public Component {
 public:
  Text* coins = nullptr;
  int32_t totalCoins = 0;   // what the label shows while counting
  int32_t addCoins = 0;     // the amount to add; set by the caller
  int32_t doItrations = 10;
  bool addNow = false;      // request: count addCoins now
  bool resetNow = false;    // request: clear totalCoins and addCoins
  GameObject* coinsAnim = nullptr;

  // How a count splits `amount` over `iterations`: `steps` of `perStep`, then `remainder`. When the
  // per-step value would be 0 (no iterations, or more iterations than coins) it counts one coin a step.
  struct Split {
    int32_t perStep, remainder, steps;
  };
  static Split SplitAmount(int32_t amount, int32_t iterations);

  void Start() override;
  void Update() override;

 private:
  Routine Count();
  void Show();
};


}  // namespace sd
