// The settings panel's comfort page: faster judging for returning players, reduced motion and the text
// size, and the language the game speaks. Each control shows its state by a tick or a label, not by colour.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace sd {

class Text;

class ComfortSettings : public Component {
 public:
  GameObject* panel = nullptr;
  GameObject* fasterTick = nullptr;
  GameObject* reducedMotionTick = nullptr;
  Text* textSizeLabel = nullptr;
  Text* languageLabel = nullptr;  // the language's own name for itself

  void Start() override;
  void ShowComfort(bool on);
  void ToggleFasterJudging();
  void ToggleReducedMotion();
  // 100 % -> 125 % -> 150 % -> 100 %.
  void NextTextSize();
  // English -> Hindi -> Spanish -> Brazilian Portuguese -> Indonesian -> English.
  void NextLanguage();
  void SetLanguage(std::string tag);  // an unknown tag is English

 private:
  void Draw();
};

}  // namespace sd
