#pragma once
// Resumable routines: C++20 coroutines that yield what they wait for.
//
//   engine::Routine Blink(Image* img) {
//     for (;;) { img->setEnabled(!img->enabled()); co_yield engine::waitSeconds(0.5f); }
//   }
//   component.startRoutine(Blink(img));
//
// A routine started on a component runs its first step inside the start call and then
// advances whenever what it waits for has happened (see frame_order.h for when in the frame).
// It stops when its host object is deactivated or destroyed. A Routine is also an ordinary
// object that can be stepped by hand with moveNext(), one step at a time.

#include <exception>
#include <memory>
#include <utility>
#include "engine/coroutine.h"

namespace engine {

class AsyncOperation;
class Routine;

struct Wait {
  enum class Kind {
    NextFrame,    // the next frame's routine step
    Seconds,      // game time (scaled)
    RealSeconds,  // unscaled real time
    EndOfFrame,   // after this frame's updates and drawing
    FixedStep,    // after the next fixed-rate step
    Request,      // until an asynchronous request is done
    Nested,       // until another routine has finished
  };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::shared_ptr<AsyncOperation> request;
  std::shared_ptr<Routine> nested;
};

inline Wait nextFrame() {
  return {};
}
inline Wait waitSeconds(double s) {
  return {Wait::Kind::Seconds, s, nullptr, nullptr};
}
inline Wait waitRealSeconds(double s) {
  return {Wait::Kind::RealSeconds, s, nullptr, nullptr};
}
inline Wait endOfFrame() {
  return {Wait::Kind::EndOfFrame, 0, nullptr, nullptr};
}
inline Wait fixedStep() {
  return {Wait::Kind::FixedStep, 0, nullptr, nullptr};
}
inline Wait waitFor(std::shared_ptr<AsyncOperation> request) {
  return {Wait::Kind::Request, 0, std::move(request), nullptr};
}
Wait waitFor(Routine inner);

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Wait current;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    coro::suspend_always yield_value(Wait w) {
      current = std::move(w);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // Runs the routine up to its next wait. Returns false once it has finished (also when it
  // was empty). An exception thrown inside the routine comes out of here.
  bool moveNext();
  // What the routine waits for after the last moveNext() that returned true.
  const Wait& current() const { return handle_.promise().current; }
  bool done() const { return !handle_ || handle_.done(); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  coro::coroutine_handle<promise_type> handle_;
};

struct RunningRoutine;

// A started routine; empty once it has finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> r) : running_(std::move(r)) {}
  bool running() const;
  std::shared_ptr<RunningRoutine> lock() const { return running_.lock(); }

 private:
  std::weak_ptr<RunningRoutine> running_;
};

// A request the engine completes in the background (resource loads). Progress runs from 0 to
// 0.9 while loading and is 1 once done.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }

 protected:
  void setProgress(float p) { progress_ = p; }
  void finish() { done_ = true; }

 private:
  bool done_ = false;
  float progress_ = 0;
};

}  // namespace engine
