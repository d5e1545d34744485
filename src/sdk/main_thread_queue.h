#pragma once
// Work handed from background threads to the main thread: any thread posts, the main thread
// runs what was posted once per frame.

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Safe from any thread.
  void post(Task task);

  // Main thread: runs the tasks posted before this call, in the order they were posted.
  // Tasks they post wait for the next call. A task that throws is logged; the rest still run.
  void runPending();

 private:
  std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace sdk
