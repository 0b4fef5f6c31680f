/*
 * Plays a staggered appear effect over a list of elements. StartSequence puts them in their hidden
 * starting state and starts Reveal, which shows them one by one and leaves the growing and
 * spinning to tweens and the fading to one FadeIn routine per element. Update restarts the whole
 * sequence when reFresh is set, by the loop timer or from outside. ignoreTime makes the waits and
 * the scale tween run on real time.
 */
#include "shell/UIAnimationsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "shell/AudioManager.h"

namespace sd {

// The strings serve as ease names for EaseFromName, so they must stay names it knows.
const char* ScaleTypeName(ScaleType t) {
  switch (t) {
    case ScaleType::linear: return "linear";
    case ScaleType::easeOutBack: return "easeOutBack";
    case ScaleType::easeInBack: return "easeInBack";
    case ScaleType::easeInBounce: return "easeInBounce";
    case ScaleType::easeOutBounce: return "easeOutBounce";
    case ScaleType::easeOutElastic: return "easeOutElastic";
    case ScaleType::easeInElastic: return "easeInElastic";
  }
  return "linear";
}

void UIAnimationsManager::OnEnable() { StartSequence(); }

void UIAnimationsManager::StartSequence() {
  for (GameObject* item : scaleAbleItems) {
    if (!item) continue;
    // A tween left from an earlier run would go on writing the scale and undo the reset below.
    Tweens::Get().Cancel(item);
    item->localScale = fromTo ? scaleFrom : Vec3::Zero();
    if (alphaChange)
      if (auto* image = item->GetComponent<Image>()) image->color.a = 0;
    item->SetActive(false);
  }
  StartCoroutine(Reveal());
  for (GameObject* item : nonScaleAbleItems)
    if (item) item->SetActive(false);
}

Routine UIAnimationsManager::Reveal() {
  if (isInitialDelay) {
    if (ignoreTime) co_await WaitRealSeconds{initialDelay};
    else co_await WaitSeconds{initialDelay};
  }
  for (size_t i = 0; i < scaleAbleItems.size(); ++i) {
    GameObject* item = scaleAbleItems[i];
    // An empty slot is skipped together with its delay, so it leaves no gap in the rhythm.
    if (!item) continue;
    item->SetActive(true);
    if (IsFinalPartical) PlayIfSet(AudioManager::Instance().fireworkSfx);
    TweenOptions scaleOptions;
    scaleOptions.ease = EaseFromName(ScaleTypeName(scaleType));
    scaleOptions.ignoreTimeScale = ignoreTime;
    // The tween is not awaited, so elements overlap: with scaleTime 1 and nextScaleDelay 0.3 they
    // start at 0, 0.3 and 0.6 s, and the first is still growing when the third appears.
    Tweens::Get().Scale(item, fromTo ? scaleTo : Vec3::One(), scaleTime, scaleOptions);
    if (animationType != AnimationType::firstAnimType) {
      // Angles wrap like any rotation, so a repeat spins again from where the last one left the element.
      Vec3 euler = item->localEulerAngles;
      // Each count is worth two full turns: the default 2 gives 1440 degrees. Being a multiple of
      // 360, the target leaves the element upright on that axis.
      const float turn = static_cast<float>(noOfRotations) * 720.0f;
      float* axis = animationType == AnimationType::secondAnimType  ? &euler.x
                    : animationType == AnimationType::thirdAnimType ? &euler.y
                                                                    : &euler.z;
      *axis = std::fmod(*axis, 360.0f);
      // The start angle must be written before euler is reused as the target. An axis left at 1440
      // becomes 0 here and then turns to 1440 again; without the reduction, start and target would
      // be equal.
      item->localEulerAngles = euler;
      *axis = turn;
      Tweens::Get().RotateLocal(item, euler, scaleTime, TweenOptions{});
    }
    if (alphaChange) StartCoroutine(FadeIn(item));
    if (ignoreTime) co_await WaitRealSeconds{nextScaleDelay};
    else co_await WaitSeconds{nextScaleDelay};
  }
  // Comes one nextScaleDelay after the last element started, not after it has finished growing.
  for (GameObject* item : nonScaleAbleItems)
    if (item) item->SetActive(true);
}

Routine UIAnimationsManager::FadeIn(GameObject* item) {
  const float steps = appearTime * 60.0f;
  const float step = 1.0f / steps;
  // With appearTime 1 this makes 60 steps of 1/60 alpha. A fractional step count rounds up, so the
  // last step can pass full opacity and is clamped to 1.
  for (int made = 0; static_cast<float>(made) < steps; ++made) {
    if (ignoreTime) co_await WaitRealSeconds{appearTime / 60.0};
    else co_await WaitSeconds{appearTime / 60.0};
    if (auto* image = item->GetComponent<Image>())
      image->color = Color{1, 1, 1, std::min(1.0f, image->color.a + step)};
  }
}

void UIAnimationsManager::Update() {
  // Cleared before the restart so that one request gives one run. A request raised by the loop
  // below is served on the next frame.
  if (reFresh) {
    reFresh = false;
    StartSequence();
  }
  if (inLoop) {
    // Counts game time from one restart to the next and does not wait for Reveal, so loopDelay has
    // to cover the whole sequence. Five elements at the default times need 4 × 0.3 + 1 = 2.2 s.
    timeCount += Time::deltaTime();
    if (timeCount >= loopDelay) {
      timeCount = 0;
      reFresh = true;
    }
  }
}

SD_REGISTER_ENUM(ScaleType, {"linear", ScaleType::linear}, {"easeOutBack", ScaleType::easeOutBack},
                 {"easeInBack", ScaleType::easeInBack}, {"easeInBounce", ScaleType::easeInBounce},
                 {"easeOutBounce", ScaleType::easeOutBounce}, {"easeOutElastic", ScaleType::easeOutElastic},
                 {"easeInElastic", ScaleType::easeInElastic});
SD_REGISTER_ENUM(AnimationType, {"firstAnimType", AnimationType::firstAnimType},
                 {"secondAnimType", AnimationType::secondAnimType}, {"thirdAnimType", AnimationType::thirdAnimType},
                 {"forthAnimType", AnimationType::forthAnimType});

// reFresh is registered with the settings, so a restart can be requested by field name; timeCount
// is internal and is not.
SD_REGISTER(UIAnimationsManager) {
  t.Field("scaleAbleItems", &UIAnimationsManager::scaleAbleItems)
      .Field("nonScaleAbleItems", &UIAnimationsManager::nonScaleAbleItems)
      .Field("isInitialDelay", &UIAnimationsManager::isInitialDelay)
      .Field("initialDelay", &UIAnimationsManager::initialDelay)
      .Field("scaleTime", &UIAnimationsManager::scaleTime)
      .Field("nextScaleDelay", &UIAnimationsManager::nextScaleDelay)
      .Field("appearTime", &UIAnimationsManager::appearTime)
      .Field("noOfRotations", &UIAnimationsManager::noOfRotations)
      .Field("alphaChange", &UIAnimationsManager::alphaChange)
      .Field("fromTo", &UIAnimationsManager::fromTo)
      .Field("scaleFrom", &UIAnimationsManager::scaleFrom)
      .Field("scaleTo", &UIAnimationsManager::scaleTo)
      .Field("ignoreTime", &UIAnimationsManager::ignoreTime)
      .Field("inLoop", &UIAnimationsManager::inLoop)
      .Field("loopDelay", &UIAnimationsManager::loopDelay)
      .Field("scaleType", &UIAnimationsManager::scaleType)
      .Field("animationType", &UIAnimationsManager::animationType)
      .Field("reFresh", &UIAnimationsManager::reFresh)
      .Field("IsFinalPartical", &UIAnimationsManager::IsFinalPartical);
}

}  // namespace sd
