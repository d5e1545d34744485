#include "engine/ordered_jobs.h"

#include "engine/log.h"

#include <exception>
#include <utility>

namespace engine {

OrderedJobs::~OrderedJobs() {
  waitForAll();
}

void OrderedJobs::post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (jobs_.size() == 1) front_ = pool_.run([this] { runFront(); });
}

void OrderedJobs::runFront() {
  std::function<void()> job;
  {
    std::lock_guard lock(mutex_);
    job = std::move(jobs_.front());
  }
  try {
    job();
  } catch (const std::exception& e) {
    log::errorf("a background write failed: {}", e.what());
  } catch (...) {
    log::error("a background write failed");
  }
  job = nullptr;  // what it captured goes before the next one runs
  std::lock_guard lock(mutex_);
  jobs_.pop_front();
  // The pool keeps this job alive while it runs, so the task that names it may go.
  front_ = jobs_.empty() ? Task<void>() : pool_.run([this] { runFront(); });
}

void OrderedJobs::waitForAll() {
  for (;;) {
    Task<void> front;
    {
      std::lock_guard lock(mutex_);
      if (!front_.valid()) return;
      front = front_;
    }
    // When it is done it has handed the next job over (or left the line empty).
    front.wait();
  }
}

bool OrderedJobs::idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty();
}

OrderedJobs& fileWrites() {
  // The pool is made first, so it outlives the line at the process's exit.
  static OrderedJobs line(workers());
  return line;
}

}  // namespace engine
