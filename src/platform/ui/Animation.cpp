/*
 * Plays a key-frame clip by moving a clock and writing the sampled values onto the object. Play()
 * starts at 0, and Update() then advances the clock, samples, and fires the events passed since
 * the last frame. An event window leaves out its start and includes its end, so back-to-back
 * windows run a key once. The keys must be in time order, since the clip's length is the last
 * key's time.
 */
#include "platform/ui/Animation.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace sd {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, t); }

// Value of the property `get` at time t: linear between the keys that carry it, held outside them.
template <class V, class Get>
bool SampleProperty(const std::vector<AnimationKey>& keys, float t, Get get, V& out) {
  // Keys without the property are skipped, so a blend can span them: scale 1 at 0 and 1.2 at 0.5
  // give 1.1 at t = 0.25, whatever lies between.
  const AnimationKey* prev = nullptr;
  const AnimationKey* next = nullptr;
  for (auto& k : keys) {
    if (!get(k)) continue;
    if (k.time <= t) prev = &k;
    else if (!next) next = &k;
  }
  // No key carries the property: out stays untouched and the caller leaves the object's own value
  // alone.
  if (!prev && !next) return false;
  if (!prev) out = *get(*next);
  else if (!next || next->time <= prev->time) out = *get(*prev);
  else out = Lerp(*get(*prev), *get(*next), (t - prev->time) / (next->time - prev->time));
  return true;
}

}  // namespace

void Animation::Awake() {
  if (playOnAwake) Play();
}

void Animation::Play() {
  playing_ = true;
  time_ = 0;
  Sample(0);
  // Starting below 0 lets a key at time 0 fire, which a window from 0 would leave out.
  FireEvents(-1, 0);
}

// Keeps the time and the last sampled look; Play() starts over from 0 rather than resuming.
void Animation::Stop() { playing_ = false; }

void Animation::Update() {
  if (!playing_) return;
  if (Engine::Exists()) Engine::Get().WantNextFrame();  // its keys come due between drawn changes too
  float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float len = length();
  float from = time_, to = time_ + dt;
  // No keys, or all at time 0: Play() has already fired those events.
  if (len <= 0) {
    Sample(0);
    playing_ = false;
    return;
  }
  if (to < len) {
    time_ = to;
    Sample(time_);
    FireEvents(from, to);
    return;
  }
  if (!loop) {
    time_ = len;
    Sample(len);
    // Cleared before the events run, so a handler on the last key can call Play() and the restart
    // holds.
    playing_ = false;
    FireEvents(from, len);
    return;
  }
  // With length 1, time 0.9 and a step of 0.3, this fires keys in (0.9, 1]; the clock wraps to 0.2
  // and the second call fires those from 0 to 0.2.
  FireEvents(from, len);
  time_ = std::fmod(to, len);
  Sample(time_);
  FireEvents(-1, time_);  // the start of the next round (keys at 0 included)
}

void Animation::Sample(float t) {
  GameObject* go = gameObject();
  if (!go || keys.empty()) return;
  Vec3 v;
  if (SampleProperty(keys, t, [](const AnimationKey& k) { return k.scale ? &*k.scale : nullptr; }, v))
    go->localScale = v;
  if (SampleProperty(keys, t, [](const AnimationKey& k) { return k.position ? &*k.position : nullptr; }, v))
    go->localPosition = v;
  float f = 0;
  if (SampleProperty(keys, t, [](const AnimationKey& k) { return k.rotation ? &*k.rotation : nullptr; }, f))
    go->localEulerAngles.z = f;
  if (SampleProperty(keys, t, [](const AnimationKey& k) { return k.alpha ? &*k.alpha : nullptr; }, f)) {
    // A CanvasGroup takes the alpha alone; without one it goes to every Graphic on the object.
    if (auto* group = go->GetComponent<CanvasGroup>()) {
      group->alpha = f;
    } else {
      for (auto& c : go->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = f;
    }
  }
  // Pictures switch at their key (no blending): the last key at or before t, else the first.
  const Sprite* pic = nullptr;
  for (auto& k : keys) {
    if (!k.sprite) continue;
    if (k.time <= t || !pic) pic = &*k.sprite;
    if (k.time > t) break;
  }
  if (pic)
    if (auto* img = go->GetComponent<Image>()) img->sprite = *pic;
}

void Animation::FireEvents(float from, float to) {
  GameObject* go = gameObject();
  if (!go) return;
  std::vector<AnimationEvent> due;  // copied: a handler may change the clip
  for (auto& k : keys)
    if (k.event && k.time > from && k.time <= to) due.push_back(*k.event);
  for (auto& e : due) {
    Component* target = nullptr;
    // The first component, in the object's order, whose type has the operation gets the event;
    // later ones are not called.
    for (auto& c : go->Components())
      if (c->typeInfo() && c->typeInfo()->FindOperation(e.op)) {
        target = c.get();
        break;
      }
    if (!target) {
      Log::Warning("Animation on " + go->Path() + ": no component has an operation '" + e.op + "'");
      continue;
    }
    std::string error;
    const TypeInfo* t = target->typeInfo();
    if (!t->Invoke(t->cast_(target), e.op, e.args.get(), error))
      Log::Error("Animation on " + go->Path() + ": " + error);
  }
}

}  // namespace sd
