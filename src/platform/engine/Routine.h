// Timed routines as C++20 coroutines.
//
//   Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetEnabled(false); co_await WaitSeconds{0.5f};
//                                   img->SetEnabled(true);  co_await WaitRealSeconds{0.5f}; }
//     co_await NextFrame{};
//     co_await EndOfFrame{};
//     co_await Other();              // runs a nested routine to its end
//   }
//   StartCoroutine(Blink(img));     // from a component: the routine belongs to it
//
// Routines are resumed only by the main loop (Scheduler), never by another thread. Every wait takes its
// time from the loop's Clock: game seconds scale with the time scale, real seconds do not. A wait is over
// on the first frame whose time reaches its due time; ties resume in start order.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sd {

using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine is waiting for; read by the Scheduler after every suspension.
  enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Nested };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;                          // for GameSeconds / RealSeconds
    Handle nested{};                             // for Nested: the child being awaited
    std::coroutine_handle<> continuation{};      // parent to resume when this nested routine ends
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // routines must log, never throw
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

  // co_await on a Routine runs it as a nested routine (see Scheduler).
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.promise().done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
      parent.promise().wait = WaitKind::Nested;
      parent.promise().nested = child;
      child.promise().continuation = parent;
    }
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }
  // The awaited child is owned by this Routine object, which lives in the parent's frame.

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

namespace detail {
template <Routine::WaitKind K>
struct TimedAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = K;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Wait a number of seconds of game time (scaled by the time scale).
struct WaitSeconds {
  double seconds;
  auto operator co_await() const { return detail::TimedAwaiter<Routine::WaitKind::GameSeconds>{seconds}; }
};
// Wait a number of seconds of real time (unaffected by the time scale).
struct WaitRealSeconds {
  double seconds;
  auto operator co_await() const { return detail::TimedAwaiter<Routine::WaitKind::RealSeconds>{seconds}; }
};
// Resume on the next frame's routine step.
struct NextFrame {
  auto operator co_await() const { return detail::TimedAwaiter<Routine::WaitKind::NextFrame>{0}; }
};
// Resume after the current frame has been drawn (screen capture reads the finished frame there).
struct EndOfFrame {
  auto operator co_await() const { return detail::TimedAwaiter<Routine::WaitKind::EndOfFrame>{0}; }
};

}  // namespace sd
