// Tweens: eases, loops and the per-frame advance.

#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace sd {

// ---- eases (Robert Penner's formulas) ----

namespace {
struct EaseNameEntry {
  Ease ease;
  std::string_view name;
};
// Serves both lookups. An ease without a row here would read back as linear in EaseFromName and as
// "linear" in EaseName.
constexpr EaseNameEntry kEaseNames[] = {
    {Ease::linear, "linear"},
    {Ease::easeOutBack, "easeOutBack"},
    {Ease::easeInBack, "easeInBack"},
    {Ease::easeInBounce, "easeInBounce"},
    {Ease::easeOutBounce, "easeOutBounce"},
    {Ease::easeOutElastic, "easeOutElastic"},
    {Ease::easeInElastic, "easeInElastic"},
};

// Four parabolas of equal steepness, each later one shifted to its own centre and raised so the
// arcs meet at 1. For t = 0.5 the second applies: t becomes about -0.0455, and 7.5625 * t * t +
// 0.75 gives 0.765625.
double OutBounce(double t) {
  constexpr double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}
}  // namespace

Ease EaseFromName(std::string_view name) {
  for (auto& e : kEaseNames)
    if (e.name == name) return e.ease;
  return Ease::linear;
}

std::string_view EaseName(Ease e) {
  for (auto& entry : kEaseNames)
    if (entry.ease == e) return entry.name;
  return "linear";
}

// The back and elastic eases leave the range 0..1 on the way, so callers have to interpolate
// unclamped. A NaN fails the first test and gives 0.
float EaseValue(Ease e, float tf) {
  // The ends are exact for every ease, so a finished tween lands on its target.
  if (!(tf > 0)) return 0;
  if (tf >= 1) return 1;
  const double t = tf;
  constexpr double s = 1.70158;
  constexpr double c4 = 2 * std::numbers::pi / 3;  // period 0.3
  switch (e) {
    case Ease::linear:
      return tf;
    case Ease::easeInBack:
      return static_cast<float>(t * t * ((s + 1) * t - s));
    case Ease::easeOutBack: {
      // Measured back from the end, which mirrors easeInBack. At t = 0.5, u is -0.5 and the result
      // about 1.088, already past the target before settling on it.
      double u = t - 1;
      return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
    }
    case Ease::easeOutBounce:
      return static_cast<float>(OutBounce(t));
    case Ease::easeInBounce:
      // The out-bounce turned around in both time and value: t = 0.5 gives 1 - 0.765625 =
      // 0.234375.
      return static_cast<float>(1 - OutBounce(1 - t));
    case Ease::easeOutElastic:
      return static_cast<float>(std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1);
    case Ease::easeInElastic:
      return static_cast<float>(-std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4));
  }
  return tf;
}

// ---- the tween set ----

namespace {
// One tween's state. `obj` is not owned, and `from` means nothing until `begun` is set. Ending a
// tween only sets `dead`; the record stays in the list until Advance sweeps it out.
struct TweenRec {
  TweenId id = 0;
  GameObject* obj = nullptr;
  TweenProperty prop = TweenProperty::LocalPosition;
  Vec3 from{}, to{};
  int64_t duration = 0;  // ticks
  int64_t elapsed = 0;   // ticks since creation, delay included
  TweenOptions opt;
  bool begun = false;
  bool dead = false;
};

// Has to stay the counterpart of Write for each property, since a start value read here is blended
// with the target and written back there.
Vec3 Read(const GameObject* o, TweenProperty p) {
  switch (p) {
    case TweenProperty::LocalPosition:
      return o->localPosition;
    case TweenProperty::WorldPosition:
      return o->position();
    case TweenProperty::LocalScale:
      return o->localScale;
    case TweenProperty::LocalRotation:
      return o->localEulerAngles;
    case TweenProperty::AnchoredPosition: {
      Vec2 a = o->anchoredPosition();
      return {a.x, a.y, 0};
    }
  }
  return {};
}

void Write(GameObject* o, TweenProperty p, Vec3 v) {
  switch (p) {
    case TweenProperty::LocalPosition:
      o->localPosition = v;
      break;
    case TweenProperty::WorldPosition:
      o->SetPosition(v);
      break;
    case TweenProperty::LocalScale:
      o->localScale = v;
      break;
    case TweenProperty::LocalRotation:
      // Angles are blended as plain numbers, with no search for the shorter way round: a turn from
      // 350 to 10 runs down through 180.
      o->localEulerAngles = v;
      break;
    case TweenProperty::AnchoredPosition:
      o->SetAnchoredPosition({v.x, v.y});
      break;
  }
}

// Number of passes to play, or -1 for endless. A `loops` of 0 still plays one pass.
int Passes(const TweenOptions& opt) {
  if (opt.loopType == LoopType::none) return 1;
  if (opt.loops < 0) return -1;  // forever
  return std::max(1, opt.loops);
}

// Value at the end of `passes` completed passes.
Vec3 EndValue(const TweenRec& t, int passes) {
  switch (t.opt.loopType) {
    case LoopType::pingPong:
      return passes % 2 == 0 ? t.from : t.to;
    case LoopType::incremental:
      // Three passes from 0 to 10 end at 30.
      return t.from + (t.to - t.from) * static_cast<float>(passes);
    default:
      return t.to;
  }
}

// `pass` counts from 0 and `frac` is the linear progress inside it; the ease is applied here,
// separately for each pass.
Vec3 ValueAt(const TweenRec& t, int64_t pass, float frac) {
  const float k = EaseValue(t.opt.ease, frac);
  switch (t.opt.loopType) {
    case LoopType::pingPong:
      // Odd passes play the forward pass backwards.
      return pass % 2 == 0 ? LerpUnclamped(t.from, t.to, k)
                           : LerpUnclamped(t.from, t.to, EaseValue(t.opt.ease, 1 - frac));
    case LoopType::incremental: {
      // Shifts both ends by the distance already covered. In pass 2 of a linear move from 0 to 10,
      // d is 20, so halfway through gives 25.
      Vec3 d = (t.to - t.from) * static_cast<float>(pass);
      return LerpUnclamped(t.from + d, t.to + d, k);
    }
    default:
      return LerpUnclamped(t.from, t.to, k);
  }
}
}  // namespace

struct Tweens::Impl {
  // Ids start at 1, so the 0 of an empty handle matches no tween.
  TweenId nextId = 1;
  std::vector<TweenRec> list;

  // Ended tweens count as absent even before they are swept out. The pointer leads into the
  // vector, so it must not be kept across an Add, which can move the records.
  TweenRec* Find(TweenId id) {
    for (auto& t : list)
      if (t.id == id && !t.dead) return &t;
    return nullptr;
  }
  const TweenRec* Find(TweenId id) const { return const_cast<Impl*>(this)->Find(id); }

  // Only queues the tween: nothing is read from or written to the object until a later Step or
  // Complete. Other tweens on the same property keep running, and the one added last writes last
  // in each frame. A null or destroyed object gives the empty handle, on which the setters do
  // nothing.
  TweenHandle Add(GameObject* obj, TweenProperty prop, Vec3 to, float seconds, const TweenOptions& opt) {
    if (!obj || obj->IsDestroyed()) return TweenHandle{};
    TweenRec t;
    t.id = nextId++;
    t.obj = obj;
    t.prop = prop;
    t.to = to;
    t.duration = std::max<int64_t>(0, SecondsToTicks(seconds));
    t.opt = opt;
    list.push_back(t);
    return TweenHandle{t.id};
  }

  // Reads the start value once; later calls leave it alone, so the tween's own writes cannot shift
  // its start.
  void Begin(TweenRec& t) {
    if (t.begun) return;
    t.begun = true;
    t.from = Read(t.obj, t.prop);
  }

  void Complete(TweenRec& t) {
    // A tween still in its delay has no start value yet, and the end of an even pingPong or an
    // incremental loop depends on it.
    Begin(t);
    int passes = Passes(t.opt);
    // An endless tween has no last pass, so it is completed as if it had one.
    Write(t.obj, t.prop, EndValue(t, passes < 0 ? 1 : passes));
  }

  // Works out the value from the total time since creation rather than adding to the last one.
  // With delay 50, duration 100 and elapsed 310, run is 260, which is pass 2 at progress 0.6.
  void Step(TweenRec& t, int64_t dt) {
    if (!t.obj || t.obj->IsDestroyed()) {
      t.dead = true;
      return;
    }
    t.elapsed += dt;
    const int64_t delay = std::max<int64_t>(0, SecondsToTicks(t.opt.delay));
    if (t.elapsed < delay) return;
    Begin(t);
    const int64_t run = t.elapsed - delay;
    const int passes = Passes(t.opt);
    // Also keeps a zero duration away from the division below. An endless instant tween stays in
    // the list and writes the same end value every step.
    if (t.duration <= 0) {  // instant: land on the end at once
      Write(t.obj, t.prop, EndValue(t, passes < 0 ? 1 : passes));
      t.dead = passes >= 0;
      return;
    }
    const int64_t pass = run / t.duration;
    // The end belongs to the finish, not to a new pass: two passes of 100 ticks are over at run
    // 200 exactly. Endless tweens skip this test.
    if (passes >= 0 && pass >= passes) {
      Write(t.obj, t.prop, EndValue(t, passes));
      t.dead = true;
      return;
    }
    // Progress within the pass comes from the total run, so the overshoot of a step carries on.
    const float frac = static_cast<float>(static_cast<double>(run % t.duration) / static_cast<double>(t.duration));
    Write(t.obj, t.prop, ValueAt(t, pass, frac));
  }
};

Tweens::Tweens() : impl_(new Impl) {}
Tweens::~Tweens() { delete impl_; }

Tweens& Tweens::Get() {
  if (Engine::Exists()) return Engine::Get().tweens();
  static Tweens idle;  // no engine: tweens are accepted and never advance
  return idle;
}

TweenHandle Tweens::MoveLocal(GameObject* obj, Vec3 to, float seconds, TweenOptions opt) {
  return impl_->Add(obj, TweenProperty::LocalPosition, to, seconds, opt);
}
TweenHandle Tweens::MoveWorld(GameObject* obj, Vec3 to, float seconds, TweenOptions opt) {
  return impl_->Add(obj, TweenProperty::WorldPosition, to, seconds, opt);
}
TweenHandle Tweens::Scale(GameObject* obj, Vec3 to, float seconds, TweenOptions opt) {
  return impl_->Add(obj, TweenProperty::LocalScale, to, seconds, opt);
}
TweenHandle Tweens::RotateLocal(GameObject* obj, Vec3 toEuler, float seconds, TweenOptions opt) {
  return impl_->Add(obj, TweenProperty::LocalRotation, toEuler, seconds, opt);
}
TweenHandle Tweens::MoveAnchored(GameObject* obj, Vec2 to, float seconds, TweenOptions opt) {
  return impl_->Add(obj, TweenProperty::AnchoredPosition, {to.x, to.y, 0}, seconds, opt);
}

// With `complete`, end values are written in list order, so for two tweens on one property the
// later one decides. Records are only marked, which leaves the list's positions unchanged.
void Tweens::Cancel(GameObject* obj, bool complete) {
  for (size_t i = 0; i < impl_->list.size(); ++i) {
    TweenRec& t = impl_->list[i];
    if (t.dead || t.obj != obj) continue;
    if (complete && obj && !obj->IsDestroyed()) impl_->Complete(t);
    t.dead = true;
  }
}

void Tweens::Cancel(TweenId id) {
  if (TweenRec* t = impl_->Find(id)) t->dead = true;
}

// A tween still waiting out its delay counts as well.
bool Tweens::IsTweening(const GameObject* obj) const {
  return std::any_of(impl_->list.begin(), impl_->list.end(),
                     [&](const TweenRec& t) { return !t.dead && t.obj == obj; });
}

bool Tweens::IsRunning(TweenId id) const { return impl_->Find(id) != nullptr; }

size_t Tweens::Count() const {
  return static_cast<size_t>(
      std::count_if(impl_->list.begin(), impl_->list.end(), [](const TweenRec& t) { return !t.dead; }));
}

// A delta of 0 still steps the tween, so one whose delay is over begins and writes its current
// value even while its clock stands still.
void Tweens::Advance(int64_t gameDeltaTicks, int64_t realDeltaTicks) {
  for (size_t i = 0; i < impl_->list.size(); ++i) {
    TweenRec& t = impl_->list[i];
    if (t.dead) continue;
    impl_->Step(t, t.opt.ignoreTimeScale ? realDeltaTicks : gameDeltaTicks);
  }
  // Swept after the loop, because erasing inside it would shift the records not yet stepped.
  std::erase_if(impl_->list, [](const TweenRec& t) { return t.dead; });
}

void Tweens::Forget(const GameObject* obj) {
  for (auto& t : impl_->list)
    if (t.obj == obj) {
      t.dead = true;
      // Dropping the pointer keeps the record from matching a new object that happens to get the
      // same address.
      t.obj = nullptr;
    }
}

// The id counter runs on, so handles from before the clear cannot reach tweens added later.
void Tweens::Clear() { impl_->list.clear(); }

// Replaces the whole option set but keeps the elapsed time. Step reads the options afresh, so a
// changed delay moves a running tween's position too.
bool Tweens::SetOptions(TweenId id, const TweenOptions& opt) {
  TweenRec* t = impl_->Find(id);
  if (!t) return false;
  t->opt = opt;
  return true;
}

bool Tweens::GetOptions(TweenId id, TweenOptions& out) const {
  const TweenRec* t = impl_->Find(id);
  if (!t) return false;
  out = t->opt;
  return true;
}

// ---- handle setters ----

namespace {
// Copies the options, changes the copy and stores it back, so a setter leaves the other options as
// they were. A handle holds just an id, hence the lookup through Tweens::Get(); an ended tween is
// skipped.
template <class F>
void Edit(TweenId id, F f) {
  Tweens& tw = Tweens::Get();
  TweenOptions opt;
  if (!tw.GetOptions(id, opt)) return;
  f(opt);
  tw.SetOptions(id, opt);
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease e) {
  Edit(id_, [&](TweenOptions& o) { o.ease = e; });
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  Edit(id_, [&](TweenOptions& o) {
    o.loops = loops;
    o.loopType = type;
  });
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  Edit(id_, [&](TweenOptions& o) { o.delay = seconds; });
  return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool on) {
  Edit(id_, [&](TweenOptions& o) { o.ignoreTimeScale = on; });
  return *this;
}

}  // namespace sd
