// The coin label: shows the balance, and when asked counts a reward onto it in visible steps (0.1 s of real
// time apart), crediting SaveData.Coins as it goes. The reward is the player's from the moment it is awarded:
// it is saved at once (the part not counted yet rides along in every save, see Vorn_SaveLoad::CoinsOnTheWay),
// and an adder that goes away mid-count credits the rest.
//
//   adder->Award(2000);                              // saved now; the label counts it when asked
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

  // Makes `amount` the player's now and saves; the next count of up to that much pays it onto the balance.
  // A count asked without an award awards what it counts when it starts.
  void Award(int32_t amount);
  int32_t Awarded() const { return awarded_; }  // awarded and not yet counted onto the balance

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Count();
  void Show();
  // Pays `amount` of the count onto the balance.
  void Credit(int32_t amount);

  int32_t awarded_ = 0;
};


}  // namespace sd
