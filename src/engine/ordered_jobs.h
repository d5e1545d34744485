#pragma once
// Jobs for the worker pool that must run one after another, in the order they were handed
// over: the writes of the player's files. A later write of a file never lands before an
// earlier one, and two never run at once, yet none of them holds up a frame.
//
// One job of the line is in the pool at a time; when it ends it hands the next one over. So
// with worker threads the line takes at most one thread and never keeps it waiting for another,
// and with inline workers it moves on in the slices between frames, at least one job a slice.

#include "engine/workers.h"

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class OrderedJobs {
 public:
  explicit OrderedJobs(Workers& pool) : pool_(pool) {}
  // Waits for every job handed over.
  ~OrderedJobs();
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Runs `job` on the pool after every job posted before it. An exception it throws is logged
  // as an error and the line goes on. Safe from any thread, a job of the line included.
  void post(std::function<void()> job);
  // Returns once every job posted so far has run, running them on this thread when no worker
  // has taken them (inline workers). Never from inside a job of the line: it would wait for
  // itself.
  void waitForAll();
  // Nothing posted is still to run or running.
  bool idle() const;

 private:
  void runFront();

  Workers& pool_;
  mutable std::mutex mutex_;
  // The front job is the one in the pool (or running); the rest wait their turn.
  std::deque<std::function<void()>> jobs_;
  Task<void> front_;
};

// The line the engine and the game write their files through (saves, stored settings,
// analytics events), on the process's pool. The engine waits for it as it ends, and the
// process as it exits, so nothing handed to it is lost by a clean exit.
OrderedJobs& fileWrites();

}  // namespace engine
