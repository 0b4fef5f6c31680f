// The loop's routine and delayed-call scheduler.
//
// Routines: started with an owner component (Component::StartCoroutine) or none (engine work). The
// code before the first co_await runs inside Start; every wait counts from the moment it is reached.
// A wait is over on the first frame whose time (game ticks for WaitSeconds, which scale with the time
// scale; real ticks for WaitRealSeconds) reaches the due time, and never in the frame the wait began.
// Due routines resume earliest due time first, ties in start order. NextFrame resumes in the next
// frame's routine step, EndOfFrame after this frame's draw step (the next one when it began there).
// `co_await Child()` runs the child at once and resumes the parent in the same step when it ends.
//
// Owned routines stop when the owner is destroyed and when its object becomes inactive in the
// hierarchy (as the common engine rule has it); starting one on an inactive object does nothing and
// logs. Disabling the component alone does not stop them.
//
// Delayed calls: a named operation of a component run after a number of game seconds, optionally
// repeating; they keep running while the object is inactive and end when the component goes. A
// repeating call whose period is shorter than a frame catches up within the frame, so the number of
// calls does not depend on frame length.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"

namespace sd {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- routines ----
  // Starts `routine` (nullptr owner = ownerless). Returns its id, or 0 when it was empty. A routine that
  // ends before its first wait is already gone when this returns.
  RoutineId Start(Routine routine, Component* owner = nullptr);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void StopOwned(const Component* owner, RoutineId id);  // only when `owner` started it
  bool IsRunning(RoutineId id) const;
  size_t RoutineCount() const;
  size_t RoutineCount(const Component* owner) const;

  // ---- delayed calls ----
  // `call` runs the operation; `op` names it for cancel / query. seconds < 0 counts as 0. A repeat of 0
  // makes a single call.
  void AddDelayedCall(Component* owner, std::string op, double seconds, double repeatSeconds,
                      std::function<void()> call);
  void CancelDelayedCalls(const Component* owner);
  void CancelDelayedCalls(const Component* owner, std::string_view op);
  bool HasDelayedCall(const Component* owner, std::string_view op) const;
  size_t DelayedCallCount() const;

  // Real ticks from now until the next routine or delayed call comes due (0: one waits for the next frame;
  // `none` when nothing is waiting for time). Game waits count at the time scale; stand still at 0.
  int64_t RealTicksToNextDue(int64_t none) const;

  // ---- loop steps ----
  void ResumeDue();         // step 3
  void RunDelayedCalls();   // step 4
  size_t ResumeEndOfFrame();  // step 5, after drawing; how many resumed
  // Everything the component owns goes (it is being destroyed).
  void Forget(const Component* owner);
  void Clear();

 private:
  struct Entry;
  struct Call;
  void Drive(RoutineId id);  // resumes the entry until its next real wait or its end
  void Finish(RoutineId id);
  bool Due(const Entry& e) const;

  const Clock& clock_;
  RoutineId nextId_ = 1;
  uint64_t nextCallSeq_ = 1;
  std::map<RoutineId, std::unique_ptr<Entry>> routines_;
  std::vector<std::unique_ptr<Call>> calls_;
  bool inEndOfFrame_ = false;
};

}  // namespace sd
