/*
 * Moves localScale back and forth between the scale Start captured and 0.9 of it. Update steps
 * toward the goal isUp picks and flips isUp on arrival. After a full pulse, canScale goes false
 * and Pause holds the object until its wait ends.
 */
#include "shell/ScalePingPong.h"

#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSettings.h"

namespace sd {

void ScalePingPong::Start() {
  canScale = true;
  InitialScale = gameObject()->localScale;
  TargetScale = InitialScale * 0.9f;
}

void ScalePingPong::Update() {
  // Reduced motion: the object rests at its own size; the pulse picks up again when the setting is cleared.
  if (UiSettings::ReducedMotion()) {
    gameObject()->localScale = InitialScale;
    return;
  }
  if (!canScale) {
    // canWait is also a latch: it stays false while Pause runs, so later frames start no second
    // routine.
    if (canWait) {
      canWait = false;
      StartCoroutine(Pause());
    }
    return;
  }
  GameObject* obj = gameObject();
  const Vec3 goal = isUp ? InitialScale : TargetScale;
  obj->localScale = MoveTowards(obj->localScale, goal, MoveSpeed * Time::deltaTime());
  if ((obj->localScale - goal).SqrMagnitude() < kArrivedSqr) {
    if (isUp) {
      isUp = false;
      if (canWait) canScale = false;
    } else {
      isUp = true;
    }
  }
}

Routine ScalePingPong::Pause() {
  co_await WaitRealSeconds{waitTime};
  canScale = true;
  canWait = true;
}

SD_REGISTER(ScalePingPong) {
  t.Field("MoveSpeed", &ScalePingPong::MoveSpeed)
      .Field("canWait", &ScalePingPong::canWait)
      .Field("waitTime", &ScalePingPong::waitTime);
}

}  // namespace sd
