/*
 * Runs the treatment as a small state machine whose state is actionType plus a flag for the
 * finished last step. TaskDone sends the used tool out, shows the next step's layer and advances
 * the step at once, while DelayedSwitch coroutines hide the old tool and bring in the new one a
 * second later. Awake registers the object that Instance() hands out, so callers get nullptr
 * before it has run. Next and Back both leave through the loading bar.
 */
#include "spa/FacialScript.h"

#include <string>

#include "platform/data/Registry.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"

namespace sd {

namespace {
FacialScript* gInstance = nullptr;

// Steps are walked by adding 1, so the enum's values must stay consecutive and this must name the
// highest.
constexpr ActionType kLastStep = ActionType::TowelDry;

// An ActionType can hold any int, so the range is checked by number: 0 to 5 pass, -1 and 6 do not.
bool InSteps(ActionType step) {
  const int i = static_cast<int>(step);
  return i >= 0 && i <= static_cast<int>(kLastStep);
}
}  // namespace

FacialScript* FacialScript::Instance() { return gInstance; }

void FacialScript::Awake() {
  // The first controller to wake keeps the place; a second one does not replace it.
  if (!gInstance) gInstance = this;
}

void FacialScript::OnDestroy() {
  // Only the registered controller clears the pointer, so destroying another one leaves the tools'
  // lookup intact.
  if (gInstance == this) gInstance = nullptr;
}

void FacialScript::Start() {
  LoadGuard();
  actionType = ActionType::applyGreenMask;
  allDone_ = false;
  // The first tool appears after 0.5 s and then glides for kMoveSeconds, so it rests at kToolHome
  // about 1.5 s after the start.
  StartCoroutine(DelayedSwitch(GreenPuff, 0.5f, true));
  if (greenMask) greenMask->gameObject()->SetActive(true);
}

GameObject* FacialScript::ToolOf(ActionType step) const {
  switch (step) {
    case ActionType::applyGreenMask: return GreenPuff;
    case ActionType::WashGreen: return shower;
    case ActionType::DryGreen: return towel;
    case ActionType::applyBlueMask: return BlueCreem;
    case ActionType::WashBlue: return showerTwo;
    case ActionType::TowelDry: return towelTwo;
  }
  return nullptr;
}

Image* FacialScript::LayerOf(ActionType step) const {
  switch (step) {
    case ActionType::applyGreenMask: return greenMask;
    // Both washing steps share this layer, so beginning WashBlue activates it again if it was
    // hidden in between.
    case ActionType::WashGreen: return waterDrops;
    case ActionType::applyBlueMask: return blueMask;
    case ActionType::WashBlue: return waterDrops;
    case ActionType::DryGreen:
    case ActionType::TowelDry: return nullptr;
  }
  return nullptr;
}

// Each call finishes whatever step is current, without checking which tool called, so a tool must
// call it once per step.
void FacialScript::TaskDone() {
  if (TaskPartical) TaskPartical->Play();
  PlayIfSet(AudioManager::Instance().taskkSfx);
  if (!InSteps(actionType)) {
    Log::Warning("FacialScript: TaskDone at unknown step " + std::to_string(static_cast<int>(actionType)));
    return;
  }
  GameObject* used = ToolOf(actionType);
  SendOff(used);
  // The wait equals the length of the glide started by SendOff, so the tool is hidden only as that
  // glide ends.
  StartCoroutine(DelayedSwitch(used, kMoveSeconds, false));
  if (actionType == kLastStep) {
    // The step stays here, so a further call repeats this.
    allDone_ = true;
    if (nextButton) nextButton->SetActive(true);
    PlayIfSet(AudioManager::Instance().AppearSfx);
    return;
  }
  // The last step has returned above, so adding 1 stays within the enum: WashGreen (1) gives
  // DryGreen (2).
  const auto next = static_cast<ActionType>(static_cast<int>(actionType) + 1);
  StartCoroutine(DelayedSwitch(ToolOf(next), kMoveSeconds, true));
  if (Image* layer = LayerOf(next)) layer->gameObject()->SetActive(true);
  // Changed last, because the lookup of the used tool above needs the old step.
  actionType = next;
}

void FacialScript::Next() {
  PlayIfSet(AudioManager::Instance().BtnSfx);
  std::string target = GameManager::Instance().modeName;
  if (target.empty()) {
    // Reached without choosing a mode (opened directly): go where a mode is chosen rather than nowhere.
    Log::Warning("FacialScript: no outfit mode chosen; Next opens ModeSelection");
    target = SceneNames::kModeSelection;
  }
  StartCoroutine(LoadingBar({.panel = loadingPanel, .fillBar = fillBar, .firstWait = 0.1, .fillSeconds = 4,
                             .target = std::move(target)}));
}

void FacialScript::Back() {
  PlayIfSet(AudioManager::Instance().BtnSfx);
  StartCoroutine(LoadingBar({.panel = loadingPanel, .fillBar = fillBar, .firstWait = 0.1, .fillSeconds = 4,
                             .target = SceneNames::kModeSelection}));
}

void FacialScript::SendOff(GameObject* tool) {
  if (!tool) return;
  Tweens::Get().MoveAnchored(tool, kOffScreen, kMoveSeconds, {.ease = Ease::linear});
}

Routine FacialScript::DelayedSwitch(GameObject* tool, float delay, bool show) {
  co_await WaitSeconds{delay};
  // The tool may be unset, or may have been destroyed during the wait.
  if (!tool || tool->IsDestroyed()) co_return;
  tool->SetActive(show);
  // A hidden tool glides back to the resting place too, unseen.
  Tweens::Get().MoveAnchored(tool, kToolHome, kMoveSeconds, {.ease = Ease::linear});
}

SD_REGISTER_ENUM(ActionType, {"applyGreenMask", ActionType::applyGreenMask}, {"WashGreen", ActionType::WashGreen},
                 {"DryGreen", ActionType::DryGreen}, {"applyBlueMask", ActionType::applyBlueMask},
                 {"WashBlue", ActionType::WashBlue}, {"TowelDry", ActionType::TowelDry});

SD_REGISTER(FacialScript) {
  t.Field("GreenPuff", &FacialScript::GreenPuff)
      .Field("shower", &FacialScript::shower)
      .Field("towel", &FacialScript::towel)
      .Field("BlueCreem", &FacialScript::BlueCreem)
      .Field("showerTwo", &FacialScript::showerTwo)
      .Field("towelTwo", &FacialScript::towelTwo)
      .Field("greenMask", &FacialScript::greenMask)
      .Field("waterDrops", &FacialScript::waterDrops)
      .Field("blueMask", &FacialScript::blueMask)
      .Field("nextButton", &FacialScript::nextButton)
      .Field("TaskPartical", &FacialScript::TaskPartical)
      .Field("loadingPanel", &FacialScript::loadingPanel)
      .Field("fillBar", &FacialScript::fillBar)
      .Field("actionType", &FacialScript::actionType)
      .Op("TaskDone", &FacialScript::TaskDone)
      .Op("Next", &FacialScript::Next)
      .Op("Back", &FacialScript::Back);
}

}  // namespace sd
