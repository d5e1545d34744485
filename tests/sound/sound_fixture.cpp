/*
 * Builds the worlds the sound tests run in and measures what they sound like. Clips are written as
 * real WAV files into temporary roots, either one shared root made on first use or a fresh named
 * one. A world hands its root to a harness, puts its own sink on the engine's audio and adds a
 * listener. Stepping the world then fills the sink, whose level functions average absolute sample
 * values so that a test can compare them with the clips' constant levels.
 */
#include "sound_fixture.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/wav_recorder.h"
#include "engine/file_io.h"

#include <unistd.h>

#include <cmath>
#include <stdexcept>

namespace soundtest {

namespace {

namespace fs = std::filesystem;

// The recorder writes WAV files as the game's recordings are written: 48 kHz 16-bit stereo.
void writeClip(const fs::path& root, const ClipFile& clip) {
  const fs::path file = root / clip.path;
  fs::create_directories(file.parent_path());
  std::string error;
  auto out = engine::WavRecorder::open(file, error);
  if (!out) throw std::runtime_error(error);
  // Rounded rather than cut off, so a product that falls just under a whole number loses no frame:
  // 0.2 s at 48000 frames per second is 9600 frames.
  const auto frames =
      static_cast<std::size_t>(std::lround(clip.seconds * engine::WavRecorder::kRate));
  out->submit(std::vector<float>(2 * frames, clip.level));
}

constexpr ClipFile kSharedClips[] = {
    {"Sounds/click.wav", kClickLevel, 0.2},
    {"Sounds/music_a.wav", kMusicALevel, 4.0},
    {"Sounds/music_b.wav", kMusicBLevel, 4.0},
    {"Sounds/chime.wav", kChimeLevel, 0.5},
};

// The process id keeps test programs that run side by side apart. Asking for the same name twice
// in one process wipes the first root.
fs::path freshRoot(std::string_view name) {
  const fs::path root =
      fs::temp_directory_path() /
      ("picpuzzle-sounds-" + std::to_string(::getpid()) + "-" + std::string(name));
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

}  // namespace

float CollectingSink::lastLevel(int side) const {
  float sum = 0;
  // Samples alternate left and right, so the sum starts at the side's index and skips the other:
  // for {0.25, 0.5, 0.25, 0.5} side 1 gives 1.0 / 2 = 0.5.
  for (std::size_t i = static_cast<std::size_t>(side); i < last.size(); i += 2)
    sum += std::abs(last[i]);
  return last.empty() ? 0 : sum / float(last.size() / 2);
}

// The range must lie within frames(), as samples are read straight from the collected mix. An
// empty or reversed range gives 0.
float CollectingSink::level(std::size_t from, std::size_t to) const {
  float sum = 0;
  for (std::size_t f = from; f < to; ++f) sum += std::abs(all[2 * f]);
  return to > from ? sum / float(to - from) : 0;
}

fs::path resourceRoot() {
  // The static makes the first caller write the clips and later callers share them, so tests must
  // not change this folder.
  static const fs::path root = [] {
    fs::path r = freshRoot("shared");
    for (const ClipFile& clip : kSharedClips) writeClip(r, clip);
    return r;
  }();
  return root;
}

fs::path rootWith(std::string_view name, std::span<const ClipFile> clips,
                  std::span<const std::pair<std::string_view, std::string_view>> rawFiles) {
  fs::path root = freshRoot(name);
  for (const ClipFile& clip : clips) writeClip(root, clip);
  for (const auto& [path, bytes] : rawFiles) {
    fs::create_directories((root / path).parent_path());
    std::string error;
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    if (!engine::files::writeAtomically(root / path, data, &error)) throw std::runtime_error(error);
  }
  return root;
}

SoundWorld::SoundWorld(std::filesystem::path root, std::filesystem::path dataDir,
                       float frameDelta) {
  engine::testing::Harness::Options options;
  options.resourceRoots = {std::move(root)};
  options.frameDelta = frameDelta;
  options.dataDir = std::move(dataDir);
  harness_ = std::make_unique<engine::testing::Harness>(options);
  harness_->engine().audio().setSink(&sink_);
  auto& camera = harness_->scene().createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({540, 960, -100});
  camera.addComponent<engine::AudioListener>();
}

SoundWorld::~SoundWorld() {
  // Detached before the members go, so the engine does not hold the sink while it is torn down.
  harness_->engine().audio().setSink(nullptr);
}

std::shared_ptr<const engine::AudioClip> constantClip(std::string name, double seconds,
                                                      float level) {
  // One channel at the sink's own rate, so a clip sample matches a mixed frame: 0.1 s is 100
  // samples, or two 50 ms frames.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * CollectingSink::kRate));
  return std::make_shared<engine::AudioClip>(std::move(name), "", 1, CollectingSink::kRate,
                                             engine::AudioClip::Samples(frames, level));
}

}  // namespace soundtest
