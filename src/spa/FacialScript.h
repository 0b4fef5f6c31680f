// The facial spa: six fixed treatment steps, one tool each. A tool (Drag) calls TaskDone() when it has
// finished its step; the controller celebrates, sends the used tool off screen and brings in the next one.
// After the last step the Next button opens the outfit mode chosen in mode selection. Nothing is saved.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace sd {

class Image;
class ParticleEffect;

// The current step, in the order the player does them.
enum class ActionType { applyGreenMask = 0, WashGreen = 1, DryGreen = 2, applyBlueMask = 3, WashBlue = 4, TowelDry = 5 };

class FacialScript : public Component {
 public:
  // The six tools, one per step (moved by their anchored position).
  GameObject* GreenPuff = nullptr;
  GameObject* shower = nullptr;
  GameObject* towel = nullptr;
  GameObject* BlueCreem = nullptr;
  GameObject* showerTwo = nullptr;
  GameObject* towelTwo = nullptr;
  // Face layers shown when their step begins.
  Image* greenMask = nullptr;
  Image* waterDrops = nullptr;
  Image* blueMask = nullptr;
  GameObject* nextButton = nullptr;
  ParticleEffect* TaskPartical = nullptr;  // one burst per finished step
  GameObject* loadingPanel = nullptr;
  Image* fillBar = nullptr;

  ActionType actionType = ActionType::applyGreenMask;

  // Where a tool rests while in use, and where a used one is sent (anchored positions).
  static constexpr Vec2 kToolHome{0, 100};
  static constexpr Vec2 kOffScreen{-1000, 0};
  static constexpr float kMoveSeconds = 1;

  // The registered controller, or nullptr (the tools look it up here).
  static FacialScript* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Called by the tools when a step is finished.
  void TaskDone();
  // Whether the last step has been finished (the Next button is up).
  bool AllDone() const { return allDone_; }
  void Next();
  void Back();

  // The tool of a step, and the face layer shown when it begins (nullptr for the towel steps and for a value
  // outside the six steps).
  GameObject* ToolOf(ActionType step) const;
  Image* LayerOf(ActionType step) const;

 private:
  void SendOff(GameObject* tool);
  Routine DelayedSwitch(GameObject* tool, float delay, bool show);

  bool allDone_ = false;
};

}  // namespace sd
