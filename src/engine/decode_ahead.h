#pragma once
// Decodes sprites' pixels on worker threads ahead of their first draw. A window's backend
// needs every sprite it draws decoded; loading a picture's sprites hands their decoding to
// the workers, so the frame that draws them finds them done (or waits only for the last)
// instead of decoding one after another. Headless, nothing draws and nothing is queued.

#include "engine/assets.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DecodeAhead {
 public:
  explicit DecodeAhead(int threads);
  // Stops the workers: what is queued is dropped (it decodes when first drawn, if ever), a
  // decode under way finishes.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  void queue(std::shared_ptr<const Sprite::Source> source);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  // Set under mutex_ when the workers are to stop.
  bool stopping_ = false;
  std::deque<std::shared_ptr<const Sprite::Source>> queue_;
  // Plain threads joined by hand: LLVM's libc++ 14, a phone build's library, has no jthread.
  std::vector<std::thread> workers_;
};

}  // namespace engine
