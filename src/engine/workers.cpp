/*
 * Runs queued jobs on worker threads or in slices on the calling thread. A job can be reached both
 * from the queue and from its Task, so an atomic claim decides who runs it, and the others skip it
 * or wait. Closing the pool orphans what is still queued, so that a later join() runs the job
 * itself.
 */
#include "engine/workers.h"

#include <algorithm>

namespace engine {

namespace detail {

bool Job::claimAndRun() {
  int expected = kQueued;
  if (!state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) {
    return false;
  }
  execute();
  {
    // Without the lock, a waiter that had just found the job unfinished could miss the
    // notification and sleep for good.
    std::lock_guard lock(mutex_);
    state_.store(kDone, std::memory_order_release);
  }
  finished_.notify_all();
  return true;
}

void Job::runOrWait() {
  if (!claimAndRun()) waitDone();
}

void Job::join() {
  if (onThreads_) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock,
                   [this] { return orphaned_ || state_.load(std::memory_order_acquire) == kDone; });
    if (!orphaned_) return;
  }
  // Reached for inline jobs and orphans; returns at once if the job is already done.
  runOrWait();
}

void Job::orphan() {
  {
    std::lock_guard lock(mutex_);
    orphaned_ = true;
  }
  finished_.notify_all();
}

void Job::waitDone() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == kDone; });
}

}  // namespace detail

Workers::Workers(Mode mode, int threads) : mode_(mode) {
  if (mode_ == Mode::Inline) return;
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { work(); });
}

Workers::~Workers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  // Only after the threads have ended: from here on no worker can claim these jobs.
  for (auto& job : queue_) job->orphan();
}

void Workers::enqueue(std::shared_ptr<detail::Job> job) {
  // Set before the push, after which a worker may already hold the job.
  job->onThreads_ = mode_ == Mode::Threaded;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  if (mode_ == Mode::Threaded) wake_.notify_one();
}

std::shared_ptr<detail::Job> Workers::next(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
  // Stopping wins over waiting jobs, which stay queued for the destructor.
  if (stopping_ || queue_.empty()) return nullptr;
  auto job = std::move(queue_.front());
  queue_.pop_front();
  return job;
}

void Workers::work() {
  while (auto job = next(true)) job->claimAndRun();  // a job a Task already ran is skipped
}

void Workers::runSlice(std::chrono::steady_clock::duration budget) {
  if (mode_ != Mode::Inline) return;
  const auto end = std::chrono::steady_clock::now() + budget;
  do {
    auto job = next(false);
    if (!job) return;
    // The budget is checked only between jobs, so one long job can overrun it.
    job->claimAndRun();
  } while (std::chrono::steady_clock::now() < end);
}

std::size_t Workers::queued() const {
  std::lock_guard lock(mutex_);
  // Includes jobs a Task has already run, since entries leave only through next().
  return queue_.size();
}

namespace {

std::atomic<Workers::Mode> processMode{Workers::Mode::Threaded};
std::atomic<bool> processPoolMade{false};

int defaultThreads() {
  // Two at least, so a long job (a large picture) never holds up every other; more would only
  // compete with the main thread for a phone's few cores.
  const unsigned cores = std::thread::hardware_concurrency();
  // 8 cores give 4 threads, 4 give 3, and 1 or an unknown count (0) gives 2.
  return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 2u, 4u));
}

}  // namespace

Workers& workers() {
  static Workers pool = [] {
    processPoolMade = true;
    // Built in place, with no move, so the `this` its threads captured stays valid.
    return Workers(processMode.load(), defaultThreads());
  }();
  return pool;
}

bool setWorkersMode(Workers::Mode mode) {
  if (processPoolMade) return false;
  processMode = mode;
  return true;
}

}  // namespace engine
