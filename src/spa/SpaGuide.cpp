/*
 * Polls the spa controller each frame and mirrors its state into the guide's widgets. Texts and
 * dots are rewritten only when the step changes, while the bar and the arrow are refreshed on
 * every frame of a running step. Once the controller reports all steps done, the celebration runs
 * once and later frames change nothing.
 */
#include "spa/SpaGuide.h"

#include <string>

#include "platform/data/Registry.h"
#include "platform/services/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "spa/Drag.h"
#include "spa/FacialScript.h"

namespace sd {

namespace {
// Counted from the last enumerator, so TowelDry must stay last: 5 + 1 = 6.
constexpr int kSteps = static_cast<int>(ActionType::TowelDry) + 1;

void ShowIf(GameObject* obj, bool on) {
  // Update comes here every frame, so SetActive is skipped when the state already matches.
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
}  // namespace

void SpaGuide::Start() {
  ShowIf(celebration, false);
  ShowIf(dragHint, false);
}

void SpaGuide::Update() {
  FacialScript* spa = FacialScript::Instance();
  if (!spa) return;
  if (spa->AllDone()) {
    if (!celebrated_) Celebrate();
    return;
  }
  const int step = static_cast<int>(spa->actionType);
  // shownStep_ starts at -1, so the first pass fills in the texts and dots.
  if (step != shownStep_) ShowStep(step);

  GameObject* tool = spa->ToolOf(spa->actionType);
  Drag* drag = tool ? tool->GetComponent<Drag>() : nullptr;
  if (progressFill) progressFill->fillAmount = drag ? drag->StepProgress() : 0;
  // The arrow only while the tool waits for her: not while she holds it, nor before it has come in.
  ShowIf(dragHint, drag && tool->activeInHierarchy() && !drag->IsHeld());
}

void SpaGuide::ShowStep(int step) {
  shownStep_ = step;
  if (stepTitle)
    stepTitle->SetText(Language::Format("Step {0} of {1}", {std::to_string(step + 1), std::to_string(kSteps)}));
  // A step without a line in stepHints clears the hint, so the previous step's text does not
  // linger.
  if (stepHint)
    stepHint->SetText(step >= 0 && static_cast<size_t>(step) < stepHints.size()
                          ? Language::Tr(stepHints[static_cast<size_t>(step)])
                          : std::string());
  for (size_t i = 0; i < stepDots.size(); ++i) {
    if (!stepDots[i]) continue;
    const int dot = static_cast<int>(i);
    // With step 2, dots 0 and 1 are done, 2 is current and the rest are to do.
    stepDots[i]->SetSprite(dot < step ? doneDot : dot == step ? currentDot : todoDot);
  }
}

void SpaGuide::Celebrate() {
  celebrated_ = true;
  for (Image* dot : stepDots)
    if (dot) dot->SetSprite(doneDot);
  // Update no longer reaches the bar once all is done, so it is filled here.
  if (progressFill) progressFill->fillAmount = 1;
  ShowIf(dragHint, false);
  ShowIf(stepPanel, false);
  ShowIf(celebration, true);
  if (confetti) confetti->Play();
  PlayIfSet(AudioManager::Instance().CelebrateSfx);
}

SD_REGISTER(SpaGuide) {
  t.Field("stepTitle", &SpaGuide::stepTitle)
      .Field("stepHint", &SpaGuide::stepHint)
      .Field("stepHints", &SpaGuide::stepHints)
      .Field("stepDots", &SpaGuide::stepDots)
      .Field("doneDot", &SpaGuide::doneDot)
      .Field("currentDot", &SpaGuide::currentDot)
      .Field("todoDot", &SpaGuide::todoDot)
      .Field("progressFill", &SpaGuide::progressFill)
      .Field("dragHint", &SpaGuide::dragHint)
      .Field("stepPanel", &SpaGuide::stepPanel)
      .Field("celebration", &SpaGuide::celebration)
      .Field("confetti", &SpaGuide::confetti);
}

}  // namespace sd
