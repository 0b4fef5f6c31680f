// The settings panel's comfort page: faster judging for returning players, reduced motion and the text
// size. Each control shows its state by a tick or a label, not by colour.
#pragma once

#include "platform/engine/GameObject.h"

namespace sd {

class Text;

class ComfortSettings : public Component {
 public:
  GameObject* panel = nullptr;
  GameObject* fasterTick = nullptr;
  GameObject* reducedMotionTick = nullptr;
  Text* textSizeLabel = nullptr;

  void Start() override;
  void ShowComfort(bool on);
  void ToggleFasterJudging();
  void ToggleReducedMotion();
  // 100 % -> 125 % -> 150 % -> 100 %.
  void NextTextSize();

 private:
  void Draw();
};

}  // namespace sd
