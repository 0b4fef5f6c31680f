#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/services/Log.h"

namespace sd {

struct Scheduler::Entry {
  RoutineId id = 0;
  Component* owner = nullptr;
  Routine root;
  Routine::Handle current{};  // the innermost routine of a nested chain: the one to resume
  Routine::WaitKind wait = Routine::WaitKind::None;
  int64_t due = 0;         // ticks of the wait's clock
  int64_t sinceFrame = 0;  // frame in which the wait began
  bool running = false;    // inside Drive: must not be destroyed yet
  bool stopped = false;
};

struct Scheduler::Call {
  uint64_t seq = 0;
  Component* owner = nullptr;
  std::string op;
  int64_t due = 0;  // game ticks
  int64_t repeat = 0;
  int64_t sinceFrame = 0;
  std::function<void()> fn;
  bool cancelled = false;
};

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}
Scheduler::~Scheduler() { Clear(); }

RoutineId Scheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid()) return 0;
  RoutineId id = nextId_++;
  auto e = std::make_unique<Entry>();
  e->id = id;
  e->owner = owner;
  e->current = routine.handle();
  e->root = std::move(routine);
  routines_.emplace(id, std::move(e));
  Drive(id);  // the code before the first wait runs now
  return id;
}

void Scheduler::Drive(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  Entry& e = *it->second;
  e.running = true;
  bool finished = false;
  for (;;) {
    e.current.resume();
    if (e.stopped) {
      finished = true;
      break;
    }
    auto& p = e.current.promise();
    if (p.done) {
      if (p.continuation) {  // a nested routine ended: carry on with its parent in this same step
        e.current = Routine::Handle::from_address(p.continuation.address());
        continue;
      }
      finished = true;
      break;
    }
    if (p.wait == Routine::WaitKind::Nested) {
      e.current = p.nested;
      p.nested = {};
      continue;
    }
    e.wait = p.wait;
    e.sinceFrame = clock_.frameCount();
    double secs = p.seconds > 0 ? p.seconds : 0;
    if (p.wait == Routine::WaitKind::GameSeconds)
      e.due = clock_.gameTicks() + SecondsToTicks(secs);
    else if (p.wait == Routine::WaitKind::RealSeconds)
      e.due = clock_.realTicks() + SecondsToTicks(secs);
    else
      e.due = 0;
    break;
  }
  e.running = false;
  if (finished) Finish(id);
}

void Scheduler::Finish(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  std::unique_ptr<Entry> gone = std::move(it->second);
  routines_.erase(it);
  // `gone` destroys the coroutine frames here, after the map no longer lists it (their locals'
  // destructors may call back into the scheduler).
}

void Scheduler::Stop(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second->running) {
    it->second->stopped = true;  // ended by Drive once the routine is back at a suspension point
    return;
  }
  Finish(id);
}

void Scheduler::StopOwned(const Component* owner, RoutineId id) {
  auto it = routines_.find(id);
  if (it != routines_.end() && it->second->owner == owner) Stop(id);
}

void Scheduler::StopAll(const Component* owner) {
  if (!owner) return;
  std::vector<RoutineId> ids;
  for (auto& [id, e] : routines_)
    if (e->owner == owner) ids.push_back(id);
  for (RoutineId id : ids) Stop(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
  auto it = routines_.find(id);
  return it != routines_.end() && !it->second->stopped;
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& kv) { return !kv.second->stopped; }));
}

size_t Scheduler::RoutineCount(const Component* owner) const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [&](auto& kv) { return !kv.second->stopped && kv.second->owner == owner; }));
}

int64_t Scheduler::RealTicksToNextDue(int64_t none) const {
  int64_t best = none;
  const float scale = clock_.timeScale();
  auto gameWait = [&](int64_t due) {
    if (scale <= 0) return;  // game time stands still: only another frame's change can move it
    const int64_t left = std::max<int64_t>(0, due - clock_.gameTicks());
    best = std::min(best, static_cast<int64_t>(std::ceil(static_cast<double>(left) / scale)));
  };
  for (const auto& [id, e] : routines_) {
    if (e->stopped) continue;
    switch (e->wait) {
      case Routine::WaitKind::GameSeconds: gameWait(e->due); break;
      case Routine::WaitKind::RealSeconds:
        best = std::min(best, std::max<int64_t>(0, e->due - clock_.realTicks()));
        break;
      case Routine::WaitKind::NextFrame:
      case Routine::WaitKind::EndOfFrame: return 0;
      default: break;
    }
  }
  for (const auto& c : calls_)
    if (!c->cancelled) gameWait(c->due);
  return best;
}

bool Scheduler::Due(const Entry& e) const {
  if (e.running || e.stopped) return false;
  if (clock_.frameCount() <= e.sinceFrame) return false;  // never in the frame the wait began
  switch (e.wait) {
    case Routine::WaitKind::GameSeconds:
      return clock_.gameTicks() >= e.due;
    case Routine::WaitKind::RealSeconds:
      return clock_.realTicks() >= e.due;
    case Routine::WaitKind::NextFrame:
      return true;
    default:
      return false;
  }
}

void Scheduler::ResumeDue() {
  struct Item {
    int64_t key;
    RoutineId id;
  };
  std::vector<Item> due;
  for (auto& [id, e] : routines_)
    if (Due(*e)) due.push_back({e->wait == Routine::WaitKind::NextFrame ? INT64_MIN : e->due, id});
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
  for (const Item& item : due) {
    auto it = routines_.find(item.id);
    if (it == routines_.end() || !Due(*it->second)) continue;  // stopped by a routine resumed earlier
    Drive(item.id);
  }
}

size_t Scheduler::ResumeEndOfFrame() {
  // Only waits begun before this step: one that waits again from here resumes after the next frame.
  std::vector<RoutineId> ids;
  for (auto& [id, e] : routines_)
    if (!e->stopped && !e->running && e->wait == Routine::WaitKind::EndOfFrame) ids.push_back(id);
  size_t resumed = 0;
  for (RoutineId id : ids) {
    auto it = routines_.find(id);
    if (it == routines_.end() || it->second->stopped || it->second->running ||
        it->second->wait != Routine::WaitKind::EndOfFrame)
      continue;
    Drive(id);
    ++resumed;
  }
  return resumed;
}

// ---- delayed calls ----

void Scheduler::AddDelayedCall(Component* owner, std::string op, double seconds, double repeatSeconds,
                               std::function<void()> call) {
  auto c = std::make_unique<Call>();
  c->seq = nextCallSeq_++;
  c->owner = owner;
  c->op = std::move(op);
  c->due = clock_.gameTicks() + SecondsToTicks(seconds > 0 ? seconds : 0);
  c->repeat = repeatSeconds > 0 ? std::max<int64_t>(1, SecondsToTicks(repeatSeconds)) : 0;
  c->sinceFrame = clock_.frameCount();
  c->fn = std::move(call);
  calls_.push_back(std::move(c));
}

void Scheduler::CancelDelayedCalls(const Component* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
}

void Scheduler::CancelDelayedCalls(const Component* owner, std::string_view op) {
  for (auto& c : calls_)
    if (c->owner == owner && c->op == op) c->cancelled = true;
}

bool Scheduler::HasDelayedCall(const Component* owner, std::string_view op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](auto& c) { return !c->cancelled && c->owner == owner && c->op == op; });
}

void Scheduler::RunDelayedCalls() {
  const int64_t now = clock_.gameTicks();
  const int64_t frame = clock_.frameCount();
  // Earliest due first, ties in the order they were asked for. A repeating call goes back in line
  // with its next due time; calls added meanwhile wait for a later frame.
  for (int guard = 0; guard < 100000; ++guard) {
    Call* next = nullptr;
    for (auto& c : calls_) {
      if (c->cancelled || c->due > now || c->sinceFrame >= frame) continue;
      if (!next || c->due < next->due || (c->due == next->due && c->seq < next->seq)) next = c.get();
    }
    if (!next) break;
    if (next->repeat > 0)
      next->due += next->repeat;
    else
      next->cancelled = true;
    auto fn = next->fn;  // the call may cancel itself or add others
    fn();
  }
  std::erase_if(calls_, [](auto& c) { return c->cancelled; });
}

size_t Scheduler::DelayedCallCount() const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](auto& c) { return !c->cancelled; }));
}

void Scheduler::Forget(const Component* owner) {
  StopAll(owner);
  CancelDelayedCalls(owner);
}

void Scheduler::Clear() {
  calls_.clear();
  std::vector<RoutineId> ids;
  for (auto& [id, e] : routines_) ids.push_back(id);
  for (RoutineId id : ids) Stop(id);
}

}  // namespace sd
