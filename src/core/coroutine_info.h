#pragma once
// Game::CoroutineInfo: a routine that can be paused, resumed and stopped, and that reports when
// it finishes. Start() runs it on the CoroutineController, wrapped in a routine that steps the
// inner one by hand and hands on whatever it waits for, so seconds, end-of-frame waits and
// nested routines inside behave as if the inner routine ran directly.
//
//   auto info = Game::CoroutineController::CreateCoroutine(Blink(image));
//   info->onFinished().add([] { engine::log::info("done"); });
//   info->Start();
//   ...
//   info->Pause();
//
// Pause, Unpause and Stop act when the wrapper next resumes: a paused routine costs one check
// per frame; a stopped one ends at the wrapper's next step and then reports as finished, like
// one that ran to its end. The inner routine is not advanced again. A finished handle can be
// started again; an exhausted inner routine then finishes at once.
//
// The wrapper keeps the handle's state alive, so a running routine goes on (and reports) even
// when the caller lets go of its CoroutineInfo. Main thread only, except onFinished's add and
// remove, which are safe from any thread.

#include "engine/event.h"
#include "engine/routine.h"

#include <cstdint>
#include <memory>

namespace Game {

class CoroutineInfo {
 public:
  using FinishedDelegate = engine::Event<>;

  explicit CoroutineInfo(engine::Routine routine);
  CoroutineInfo(const CoroutineInfo&) = delete;
  CoroutineInfo& operator=(const CoroutineInfo&) = delete;

  bool isRunning() const { return m_State->m_Running; }
  bool isPaused() const { return m_State->m_Paused; }

  // The engine's handle of the started wrapper; empty when the routine is already running
  // (nothing changes then) or when it finished within its first step.
  engine::RoutineHandle Start();
  void Pause() { m_State->m_Paused = true; }
  void Unpause() { m_State->m_Paused = false; }
  void Stop();

  // Called, in order of addition, each time a run ends (by its end or by Stop).
  FinishedDelegate& onFinished() { return m_State->onFinished; }

  // The wrapper routine that Start runs; it steps the inner routine of this handle.
  engine::Routine CallWrapper();

 private:
  struct State {
    engine::Routine m_Coroutine;
    bool m_Running = false;
    bool m_Paused = false;
    // Which Start a wrapper belongs to: a wrapper left over from a run that was stopped and
    // started again in the same frame ends without stepping the inner routine.
    std::uint64_t m_Run = 0;
    FinishedDelegate onFinished;
  };
  static engine::Routine Wrap(std::shared_ptr<State> state, std::uint64_t run);

  std::shared_ptr<State> m_State;
};

}  // namespace Game
