#include "engine/decode_ahead.h"

namespace engine {

DecodeAhead::DecodeAhead(int threads) {
  for (int i = 0; i < threads; ++i) {
    workers_.emplace_back([this](std::stop_token stop) { work(stop); });
  }
}

DecodeAhead::~DecodeAhead() {
  for (auto& w : workers_) w.request_stop();
  wake_.notify_all();
  workers_.clear();  // joins
}

void DecodeAhead::queue(std::shared_ptr<const Sprite::Source> source) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(source));
  }
  wake_.notify_one();
}

void DecodeAhead::work(std::stop_token stop) {
  for (;;) {
    std::shared_ptr<const Sprite::Source> next;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    next->pixels();  // decodes once; a draw asking meanwhile waits for this decode
  }
}

}  // namespace engine
