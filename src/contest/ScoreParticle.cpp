/*
 * Enabling the object starts a tween to the parent's origin and a coroutine that removes the
 * object after the same flightTime.
 */
#include "contest/ScoreParticle.h"

#include "platform/data/Registry.h"
#include "platform/engine/Tween.h"

namespace sd {

void ScoreParticle::OnEnable() {
  Tweens::Get().MoveLocal(gameObject(), {0, 0, 0}, flightTime);
  // Arrive waits by the clock, not on the tween, so both must use the same duration.
  StartCoroutine(Arrive());
}

Routine ScoreParticle::Arrive() {
  co_await WaitSeconds{flightTime};
  if (destroyOnArrival) GameObject::Destroy(gameObject());
}

SD_REGISTER(ScoreParticle) {
  t.Field("flightTime", &ScoreParticle::flightTime).Field("destroyOnArrival", &ScoreParticle::destroyOnArrival);
}

}  // namespace sd
