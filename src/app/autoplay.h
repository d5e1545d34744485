#pragma once
// Plays timed runs by itself, as a player would: it presses the menu buttons and answers
// pictures by tapping through the real input path (cards are turned by pointer clicks,
// remembering the pictures seen), right with a given probability. One JSON line per run.

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct AutoplayOptions {
  int runs = 1;
  double accuracy = 1.0;
  std::uint64_t seed = 1;
  std::optional<int> startLevel;
  std::optional<int> mode;
};

class Autoplay {
 public:
  Autoplay(engine::Engine& engine, AutoplayOptions options, std::ostream& out);

  // Feeds this frame's taps (the engine's input source while autoplay runs).
  void feed(engine::Input& input);
  // Looks at the game after a frame and decides what to do next. True once every run is done.
  bool afterFrame();
  int runsDone() const { return runsDone_; }

 private:
  enum class Phase { Menu, Playing, Results };

  void tap(engine::Vec2 screen);
  bool tapButton(const std::string& method);
  void answerPicture();
  void turnCards();
  void closeAdvert();
  void recordRun();
  bool chance();

  engine::Engine& engine_;
  AutoplayOptions options_;
  std::ostream& out_;
  engine::Random rng_;
  std::deque<std::function<void(engine::Input&)>> pending_;
  Phase phase_ = Phase::Menu;
  int runsDone_ = 0;
  int levelBefore_ = 0;
  std::vector<int> modes_;
  bool pictureWasInPlay_ = false;
  int waitFrames_ = 0;
  // Card faces seen so far on the current board, by card object.
  std::map<const engine::GameObject*, std::string> seenFaces_;
  bool levelApplied_ = false;
};

}  // namespace app
