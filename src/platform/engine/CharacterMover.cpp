/*
 * Forwards moves, scales and cancels to the shared tween set with the owning object as target, and
 * publishes a camera's distance on its object while that camera is enabled.
 */
#include "platform/engine/CharacterMover.h"

namespace sd {

TweenId CharacterMover::Move(Vec3 to, float time, bool local, bool ignoreTimeScale) {
  if (!gameObject()) return 0;
  TweenOptions opt{.ease = ease, .loopType = loopType, .loops = loops, .ignoreTimeScale = ignoreTimeScale};
  Tweens& tw = Tweens::Get();
  return local ? tw.MoveLocal(gameObject(), to, time, opt) : tw.MoveWorld(gameObject(), to, time, opt);
}

TweenId CharacterMover::Scale(Vec3 to, float time, Ease scaleEase, LoopType loop) {
  if (!gameObject()) return 0;
  // The repeat count still comes from the mover; only ease and loop type are the caller's.
  return Tweens::Get().Scale(gameObject(), to, time, {.ease = scaleEase, .loopType = loop, .loops = loops});
}

void CharacterMover::Stop() {
  if (gameObject()) Tweens::Get().Cancel(gameObject(), false);
}

void PerspectiveCamera::OnEnable() {
  // A negative distance is stored as 0, the value OnDisable leaves.
  if (gameObject()) gameObject()->childCameraDistance = distance > 0 ? distance : 0;
}

void PerspectiveCamera::OnDisable() {
  if (gameObject()) gameObject()->childCameraDistance = 0;
}

}  // namespace sd
