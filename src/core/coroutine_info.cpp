#include "core/coroutine_info.h"

#include "core/coroutine_controller.h"
#include "engine/log.h"

#include <exception>
#include <utility>

namespace Game {

namespace {

// Clears the flags of a run whose wrapper is dropped before it ends (its host object went
// away), so that the handle can be started again.
template <typename State>
class RunGuard {
 public:
  RunGuard(State& state, std::uint64_t run) : state_(state), run_(run) {}
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  ~RunGuard() {
    if (!ended_ && state_.m_Run == run_) {
      state_.m_Running = false;
      state_.m_Paused = false;
    }
  }
  void ended() { ended_ = true; }

 private:
  State& state_;
  std::uint64_t run_;
  bool ended_ = false;
};

}  // namespace

CoroutineInfo::CoroutineInfo(engine::Routine routine) : m_State(std::make_shared<State>()) {
  m_State->m_Coroutine = std::move(routine);
}

engine::RoutineHandle CoroutineInfo::Start() {
  if (m_State->m_Running) return {};
  m_State->m_Running = true;
  const std::uint64_t run = ++m_State->m_Run;
  auto handle = CoroutineController::Instance()->startRoutine(CallWrapper());
  // Refused by the engine (its object is inactive), the wrapper never ran: not running then.
  if (!handle.running() && m_State->m_Running && m_State->m_Run == run) {
    m_State->m_Running = false;
  }
  return handle;
}

void CoroutineInfo::Stop() {
  m_State->m_Running = false;
  m_State->m_Paused = false;
}

engine::Routine CoroutineInfo::CallWrapper() {
  return Wrap(m_State, m_State->m_Run);
}

engine::Routine CoroutineInfo::Wrap(std::shared_ptr<State> state, std::uint64_t run) {
  RunGuard guard(*state, run);
  engine::Routine& inner = state->m_Coroutine;
  // A wrapper of an earlier run (stopped, then started again before it noticed) only ends.
  while (state->m_Running && state->m_Run == run) {
    if (state->m_Paused) {
      co_yield engine::nextFrame();
      continue;
    }
    bool more = false;
    try {
      more = inner.moveNext();
    } catch (const std::exception& e) {
      // A failing routine ends like a finished one, so whoever waits on it hears of it.
      engine::log::errorf("CoroutineController: a controlled routine failed: {}", e.what());
    }
    if (!more) {
      state->m_Running = false;
      break;
    }
    co_yield inner.current();
  }
  guard.ended();
  state->onFinished.raise();
}

}  // namespace Game
