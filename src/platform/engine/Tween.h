// The tweening facility: move, scale, rotate a scene object or slide its anchored position over a time.
//
//   Tweens::Get().MoveLocal(obj, {0, -150, 0}, 0.5f).SetEase(Ease::easeOutBack);
//   Tweens::Get().Scale(obj, {1, 1, 1}, 1.0f, {.ease = Ease::linear, .ignoreTimeScale = true});
//
// Tweens advance once per frame after routines and delayed calls. The step's overshoot past the end
// carries into the next loop, so results do not depend on frame length. A tween on a destroyed object
// ends silently. The start value is read when the tween begins (after its delay), so a tween queued
// behind a delay starts from wherever the object is by then.
//
// Loops: `none` plays one pass whatever `loops` says; `restart` jumps back to the start value each pass;
// `pingPong` plays every other pass backwards (an even count ends at the start value); `incremental`
// moves the start and end by the full distance each pass. The end values are reached exactly.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace sd {

class GameObject;

enum class Ease { linear, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic };
// Ease by its name ("easeOutBack"); unknown names give linear.
Ease EaseFromName(std::string_view name);
std::string_view EaseName(Ease e);
// Eased progress for t in 0..1 (EaseValue(e, 0) == 0 and EaseValue(e, 1) == 1 for every ease).
float EaseValue(Ease e, float t);

enum class LoopType { none, restart, pingPong, incremental };

struct TweenOptions {
  Ease ease = Ease::linear;
  LoopType loopType = LoopType::none;
  int loops = 1;             // number of passes; -1 repeats forever
  float delay = 0;           // seconds before the first pass
  bool ignoreTimeScale = false;
};

enum class TweenProperty { LocalPosition, WorldPosition, LocalScale, LocalRotation, AnchoredPosition };

using TweenId = uint64_t;

// What the start functions return: the tween's id, with setters for options chained on a tween that has
// not advanced yet (`MoveLocal(...).SetEase(Ease::easeOutBack)`). Converts to TweenId.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}
  operator TweenId() const { return id_; }
  TweenId id() const { return id_; }
  TweenHandle& SetEase(Ease e);
  TweenHandle& SetLoops(int loops, LoopType type);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetIgnoreTimeScale(bool on);

 private:
  TweenId id_ = 0;
};

class Tweens {
 public:
  static Tweens& Get();  // the running engine's tween set

  TweenHandle MoveLocal(GameObject* obj, Vec3 to, float seconds, TweenOptions opt = {});
  TweenHandle MoveWorld(GameObject* obj, Vec3 to, float seconds, TweenOptions opt = {});
  TweenHandle Scale(GameObject* obj, Vec3 to, float seconds, TweenOptions opt = {});
  TweenHandle RotateLocal(GameObject* obj, Vec3 toEuler, float seconds, TweenOptions opt = {});
  TweenHandle MoveAnchored(GameObject* obj, Vec2 to, float seconds, TweenOptions opt = {});

  // Stops every tween running on `obj` (optionally completing them at their end value).
  void Cancel(GameObject* obj, bool complete = false);
  void Cancel(TweenId id);
  bool IsTweening(const GameObject* obj) const;
  bool IsRunning(TweenId id) const;
  size_t Count() const;

  // Engine internals.
  void Advance(int64_t gameDeltaTicks, int64_t realDeltaTicks);
  void Forget(const GameObject* obj);  // called when an object is destroyed
  void Clear();
  // Option setters behind TweenHandle; false when the tween is gone.
  bool SetOptions(TweenId id, const TweenOptions& opt);
  bool GetOptions(TweenId id, TweenOptions& out) const;

  struct Impl;
  explicit Tweens(Impl* impl) : impl_(impl) {}  // takes ownership
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

 private:
  Impl* impl_;
};

}  // namespace sd
