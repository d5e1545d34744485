/*
 * Collects tasks under a mutex and runs them in batches, holding the lock only for the push and
 * the swap.
 */
#include "sdk/main_thread_queue.h"

#include "engine/log.h"

#include <exception>
#include <utility>

namespace sdk {

void MainThreadQueue::post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
  std::vector<Task> due;
  {
    std::lock_guard lock(mutex_);
    // Running the batch outside the lock lets a task call post() without deadlocking.
    due.swap(tasks_);
  }
  for (Task& task : due) {
    try {
      task();
    } catch (const std::exception& e) {
      engine::log::errorf("sdk: a main-thread task failed: {}", e.what());
    }
  }
}

}  // namespace sdk
