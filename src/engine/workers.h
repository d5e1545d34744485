#pragma once
// The one pool of background work: every job the engine and the game hand off the main thread
// (decoding sprites, reading templates ahead, opening fonts and the sound device, the
// analytics checks) goes through it, so there is one place where work crosses threads.
//
// It runs in one of two modes, chosen once when the process starts:
// - Threaded: worker threads take the jobs, oldest first.
// - Inline: there are no threads (a web build served from a plain host has none); the jobs
//   wait in the queue and run on the main thread, whole and oldest first, in slices between
//   frames (runSlice, called at the end of every engine frame).
// Results never depend on the mode: whoever needs a job's result asks its Task, which runs the
// job there and then when nobody has started it yet, or waits for the thread running it. The
// desktop player picks the mode with --workers (threaded by default), so tests play the game
// in both.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Workers;

namespace detail {

// One job's life: queued, then run once by whoever claims it first (a worker, a slice or a
// Task waiting for it), then done.
class Job {
 public:
  virtual ~Job() = default;
  // Runs the job here unless someone else has claimed it. True when it ran here.
  bool claimAndRun();
  // Claims and runs the job here, or waits until whoever claimed it is done.
  void runOrWait();
  // Waits until a worker thread has run the job; runs it here only when no thread will (it
  // was handed to an inline pool).
  void join();
  bool done() const { return state_.load(std::memory_order_acquire) == kDone; }

 protected:
  virtual void execute() noexcept = 0;

 private:
  friend class engine::Workers;
  void waitDone();
  // The pool went with the job still queued: whoever joins it runs it.
  void orphan();
  static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
  std::atomic<int> state_{kQueued};
  bool onThreads_ = false;  // set before it is queued
  bool orphaned_ = false;   // under mutex_
  std::mutex mutex_;
  std::condition_variable finished_;
};

template <typename T>
class JobOf final : public Job {
 public:
  explicit JobOf(std::function<T()> work) : work_(std::move(work)) {}
  T take() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<T>) return std::move(*result_);
  }

 private:
  void execute() noexcept override {
    try {
      if constexpr (std::is_void_v<T>) {
        work_();
      } else {
        result_.emplace(work_());
      }
    } catch (...) {
      error_ = std::current_exception();
    }
    work_ = nullptr;  // what the job captured goes now, not with the last Task
  }

  std::function<T()> work_;
  std::conditional_t<std::is_void_v<T>, char, std::optional<T>> result_{};
  std::exception_ptr error_;
};

}  // namespace detail

// The result of a job handed to the pool; empty when default-made.
template <typename T>
class Task {
 public:
  Task() = default;
  explicit Task(std::shared_ptr<detail::JobOf<T>> job) : job_(std::move(job)) {}

  bool valid() const { return job_ != nullptr; }
  // The job has run (never blocks, never runs it).
  bool ready() const { return job_ && job_->done(); }
  // The job's result (an exception it threw comes out here); runs the job on this thread when
  // no one has started it. Once: the task is empty after.
  T get() {
    auto job = std::move(job_);
    job->runOrWait();
    return job->take();
  }
  // The job's result, as get() gives it, but never run on this thread by a threaded pool: this
  // thread waits for a worker instead, so the job's cost stays off it. Once: the task is
  // empty after.
  T join() {
    auto job = std::move(job_);
    job->join();
    return job->take();
  }
  // Waits for the job (running it here when no one has started it), keeping its result.
  void wait() const {
    if (job_) job_->runOrWait();
  }

 private:
  std::shared_ptr<detail::JobOf<T>> job_;
};

class Workers {
 public:
  enum class Mode { Threaded, Inline };

  // `threads` worker threads in threaded mode (at least one); none inline.
  Workers(Mode mode, int threads);
  // Queued jobs that no Task waits for are dropped; jobs under way finish first.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  Mode mode() const { return mode_; }

  // Hands `work` to the pool. The job must not touch what the main thread changes meanwhile:
  // it may run on another thread, or later on the main thread.
  template <typename F>
  auto run(F work) -> Task<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    auto job = std::make_shared<detail::JobOf<T>>(std::function<T()>(std::move(work)));
    enqueue(job);
    return Task<T>(std::move(job));
  }

  // Inline mode: runs queued jobs, whole and oldest first, until `budget` has passed (at least
  // one job when any is queued). Threaded mode: nothing to do.
  void runSlice(std::chrono::steady_clock::duration budget);
  // Jobs queued and not yet claimed (a worker may be about to take one).
  std::size_t queued() const;

 private:
  void enqueue(std::shared_ptr<detail::Job> job);
  std::shared_ptr<detail::Job> next(bool wait);
  void work();

  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<std::shared_ptr<detail::Job>> queue_;
  // Plain threads joined by hand: LLVM's libc++ 14, a phone build's library, has no jthread.
  std::vector<std::thread> threads_;
};

// The process's pool, made on first use in the mode last given to setWorkersMode() (threaded
// by default) and kept until the process ends.
Workers& workers();
// Chooses the mode of the process's pool; only before its first use (the player does it while
// reading its command line). False, changing nothing, once the pool exists.
bool setWorkersMode(Workers::Mode mode);
// How long an engine frame's slice of inline jobs may take.
inline constexpr std::chrono::milliseconds kInlineSliceBudget{4};

}  // namespace engine
