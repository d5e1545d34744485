/*
 * Worker threads take sprite sources from a shared queue, oldest first, and sleep while it is
 * empty. mutex_ guards the queue and the stop flag, but is released during a decode.
 */
#include "engine/decode_ahead.h"

namespace engine {

DecodeAhead::DecodeAhead(int threads) {
  for (int i = 0; i < threads; ++i) {
    workers_.emplace_back([this] { work(); });
  }
}

DecodeAhead::~DecodeAhead() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker about to sleep cannot miss the wake-up and block join().
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& w : workers_) w.join();
}

void DecodeAhead::queue(std::shared_ptr<const Sprite::Source> source) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(source));
  }
  wake_.notify_one();
}

void DecodeAhead::work() {
  for (;;) {
    std::shared_ptr<const Sprite::Source> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    next->pixels();  // decodes once; a draw asking meanwhile waits for this decode
  }
}

}  // namespace engine
