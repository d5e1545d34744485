#pragma once
// A small world for the sound tests: a resource store with a few constant-level clips under
// "Sounds/", an engine whose mix is collected at 1000 frames per second in frames of 50 ms,
// (unless asked otherwise), and a listener on the main camera at the centre of the design
// screen.

#include "engine/assets.h"
#include "engine/audio/audio_sink.h"
#include "testing/harness.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace soundtest {

// Everything the mixer handed over, interleaved stereo.
class CollectingSink : public engine::AudioSink {
 public:
  static constexpr int kRate = 1000;
  int sampleRate() const override { return kRate; }
  void submit(std::span<const float> stereo) override {
    all.insert(all.end(), stereo.begin(), stereo.end());
    last.assign(stereo.begin(), stereo.end());
  }
  // Mean level of one side (0 left, 1 right) over the last block.
  float lastLevel(int side) const;
  // Mean level of the left side over the stereo frames [from, to) of everything.
  float level(std::size_t from, std::size_t to) const;
  std::size_t frames() const { return all.size() / 2; }

  std::vector<float> all, last;
};

// A folder of clips, written once per test program: "Sounds/" + name + ".wav", each a
// constant level for a length.
struct ClipFile {
  std::string_view path;  // resource path with extension
  float level;
  double seconds;
};
std::filesystem::path resourceRoot();
// Writes extra files into a fresh root of their own (damaged and duplicate clips).
std::filesystem::path rootWith(
    std::string_view name, std::span<const ClipFile> clips,
    std::span<const std::pair<std::string_view, std::string_view>> rawFiles = {});

// The levels of the shared root's clips.
inline constexpr float kClickLevel = 0.25f;   // "Sounds/click", 0.2 s
inline constexpr float kMusicALevel = 0.3f;   // "Sounds/music_a", 4 s
inline constexpr float kMusicBLevel = 0.6f;   // "Sounds/music_b", 4 s
inline constexpr float kChimeLevel = 0.125f;  // "Sounds/chime", 0.5 s

class SoundWorld {
 public:
  explicit SoundWorld(std::filesystem::path root = resourceRoot(),
                      std::filesystem::path dataDir = {}, float frameDelta = kFrame);
  ~SoundWorld();

  engine::testing::Harness& harness() { return *harness_; }
  CollectingSink& sink() { return sink_; }
  void step(int frames = 1) { harness_->step(frames); }

  static constexpr float kFrame = 0.05f;

 private:
  CollectingSink sink_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

// A clip made in code, for tests that need no resource store.
std::shared_ptr<const engine::AudioClip> constantClip(std::string name, double seconds,
                                                      float level);

}  // namespace soundtest
