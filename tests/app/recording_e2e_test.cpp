// The player's --audio-out, end to end: a headless autoplay run is recorded, and the recording
// is measured against what the engine's mixer makes of the game's own clips. Every sound the
// game starts begins on a frame's boundary (800 samples at 48 kHz and 60 frames a second), so
// a clip is found by matching its opening at each boundary: where it starts, the recording
// holds it (plus whatever else plays) and the match reads about 1; elsewhere, about 0.

#include "engine/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_sink.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "run_command.h"
#include "testing/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr std::size_t kFrameSamples = kRate / 60;

struct Recording {
  SF_INFO info{};
  std::vector<float> left, right;
};

Recording decode(const fs::path& file) {
  Recording r;
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &r.info);
  if (!in) {
    ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
    return r;
  }
  std::vector<float> stereo(static_cast<std::size_t>(r.info.frames * r.info.channels));
  sf_readf_float(in, stereo.data(), r.info.frames);
  sf_close(in);
  for (std::size_t i = 0; i + 1 < stereo.size(); i += static_cast<std::size_t>(r.info.channels)) {
    r.left.push_back(stereo[i]);
    r.right.push_back(stereo[i + 1]);
  }
  return r;
}

class Collect : public engine::AudioSink {
 public:
  int sampleRate() const override { return kRate; }
  void submit(std::span<const float> stereo) override {
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
      left.push_back(stereo[i]);
      right.push_back(stereo[i + 1]);
    }
  }
  std::vector<float> left, right;
};

// The first `seconds` of a clip of the game's resource store as the mixer plays it at
// `volume`, as 2D, both sides.
Collect openingOf(const std::string& path, float volume, double seconds = 0.1) {
  engine::testing::Harness::Options options;
  options.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  engine::testing::Harness h(options);
  Collect sink;
  h.engine().audio().setSink(&sink);
  auto& source = h.scene().createObject("Probe").addComponent<engine::AudioSource>();
  source.clip = h.engine().resources().load<engine::AudioClip>(path);
  EXPECT_TRUE(source.clip) << path;
  source.setVolume(volume);
  source.play();
  h.step(static_cast<int>(std::ceil(seconds * 60)));
  h.engine().audio().setSink(nullptr);
  const auto samples = static_cast<std::size_t>(seconds * kRate);
  sink.left.resize(samples);
  sink.right.resize(samples);
  return sink;
}

std::vector<float> opening(const std::string& path, float volume) {
  return openingOf(path, volume).left;
}

// For every frame boundary, how much of `clip`'s opening the recording holds there.
std::vector<float> matchAtFrames(const std::vector<float>& recording,
                                 const std::vector<float>& clip) {
  double energy = 0;
  for (float s : clip) energy += double(s) * s;
  std::vector<float> match;
  for (std::size_t at = 0; at + clip.size() <= recording.size(); at += kFrameSamples) {
    double dot = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) dot += double(recording[at + i]) * clip[i];
    match.push_back(static_cast<float>(dot / energy));
  }
  return match;
}

// The frames where the clip starts. A clip's opening also matches itself a frame or two
// later (its tones ring on), and music matches its own repeated bars, up to about 0.85; a real
// start matches 1 give or take what else plays (measured: 0.999 to 1.043, with nothing else
// above 0.47). So strong matches are grouped, and a group counts when its best is near 1.
std::vector<std::size_t> starts(const std::vector<float>& match) {
  std::vector<std::size_t> best;
  for (std::size_t k = 0; k < match.size(); ++k) {
    if (match[k] < 0.6f) continue;
    if (!best.empty() && k - best.back() < 30) {
      if (match[k] > match[best.back()]) best.back() = k;
    } else {
      best.push_back(k);
    }
  }
  std::erase_if(best, [&](std::size_t k) { return match[k] < 0.9f || match[k] > 1.1f; });
  return best;
}

// How much of `clip` the recording holds from `at` on.
float matchAt(const std::vector<float>& recording, const std::vector<float>& clip, std::size_t at) {
  double energy = 0, dot = 0;
  for (std::size_t i = 0; i < clip.size() && at + i < recording.size(); ++i) {
    energy += double(clip[i]) * clip[i];
    dot += double(recording[at + i]) * clip[i];
  }
  return static_cast<float>(dot / energy);
}

struct RecordedRun {
  nlohmann::json result;
  Recording sound;
};

RecordedRun playRecorded(const std::string& arguments) {
  const fs::path dir =
      fs::temp_directory_path() / ("picpuzzle-recording-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path wav = dir / "run.wav";
  const auto result = testsupport::runCommand(
      std::string(PICPUZZLE_PLAYER) + " --headless --audio-out " + wav.string() + " --data-dir " +
      dir.string() + " " + arguments + " 2>/dev/null");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const auto json = result.output.find('{');
  RecordedRun run{json == std::string::npos
                      ? nlohmann::json()
                      : nlohmann::json::parse(result.output.substr(json), nullptr, false),
                  decode(wav)};
  fs::remove_all(dir);
  return run;
}

// Right answers heard: chimes of right taps and the sounds of solved card boards.
std::size_t rightSounds(const RecordedRun& run) {
  return starts(matchAtFrames(run.sound.left, opening("测试版音乐/音效/正确", 1))).size() +
         starts(matchAtFrames(run.sound.left, opening("测试版音乐/音效/翻牌完成", 1))).size();
}

TEST(RecordedRun, AHeadlessRunHoldsTheMusicAndEveryRightAnswerAndLastsItsFrames) {
  const RecordedRun run = playRecorded("--autoplay 1 --seed 1");
  ASSERT_TRUE(run.result.is_object());
  EXPECT_EQ(run.sound.info.samplerate, kRate);
  EXPECT_EQ(run.sound.info.channels, 2);
  EXPECT_EQ(run.sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // The player stops half a second after the run, once the autoplay has seen the results;
  // ARunCutShortByFrames checks the length to the frame.
  const auto runFrames = run.result["frames"].get<sf_count_t>();
  EXPECT_GE(run.sound.info.frames, runFrames * sf_count_t(kFrameSamples));
  EXPECT_LE(run.sound.info.frames, (runFrames + 60) * sf_count_t(kFrameSamples));
  EXPECT_EQ(run.sound.info.frames % sf_count_t(kFrameSamples), 0);

  double sum = 0;
  for (float s : run.sound.left) sum += double(s) * s;
  EXPECT_GT(std::sqrt(sum / double(run.sound.left.size())), 0.05) << "not silent";

  const auto music = starts(matchAtFrames(run.sound.left, opening("Music/BK/bgm", 0.6f)));
  ASSERT_FALSE(music.empty()) << "the background music is in the recording";
  EXPECT_LT(music.front(), 10u) << "it starts as the game does";

  EXPECT_EQ(rightSounds(run), run.result["right"].get<std::size_t>())
      << "one right-answer chime for every right tap, one fanfare for every solved card board";
  EXPECT_TRUE(starts(matchAtFrames(run.sound.left, opening("测试版音乐/音效/错误", 1))).empty());
  // The fanfare's held chord rings through its own opening, so its best match is what counts.
  const auto fanfare = matchAtFrames(run.sound.left, opening("测试版音乐/音效/胜利", 1));
  ASSERT_FALSE(fanfare.empty());
  EXPECT_GT(*std::max_element(fanfare.begin(), fanfare.end()), 0.9f)
      << "the won run ends on its fanfare";
}

TEST(RecordedRun, EveryMenuButtonClicksAndNothingReachesFullScale) {
  // Six presses through the menus, with the music playing under them.
  const RecordedRun walk = playRecorded(
      "--seed 3 --frames 240 --press \"Button menu_levels@10\" --press \"Button back@45\" "
      "--press \"Button menu_timed_run@80\" --press \"Button back@115\" "
      "--press \"Button menu_single@150\" --press \"Button back@185\"");
  const auto clicks = starts(matchAtFrames(walk.sound.left, opening("Sounds/button", 1)));
  EXPECT_EQ(clicks.size(), 6u) << "one click per button pressed";
  float peak = 0;
  for (const auto* side : {&walk.sound.left, &walk.sound.right}) {
    for (float s : *side) peak = std::max(peak, std::abs(s));
  }
  EXPECT_GT(peak, 0.1f) << "not silent";
  EXPECT_LT(peak, 0.99f) << "no sample at full scale";
}

TEST(RecordedRun, ARunCutShortByFramesIsRecordedForExactlyThoseFrames) {
  const RecordedRun run = playRecorded("--autoplay 1 --seed 1 --frames 600");
  EXPECT_EQ(run.sound.info.frames, 600 * sf_count_t(kFrameSamples));
  EXPECT_FALSE(starts(matchAtFrames(run.sound.left, opening("Music/BK/bgm", 0.6f))).empty());
}

TEST(RecordedRun, WrongAnswersAreHeardToo) {
  const RecordedRun run = playRecorded("--autoplay 1 --seed 2 --accuracy 0.3");
  ASSERT_TRUE(run.result.is_object());
  ASSERT_GT(run.result["wrong"].get<int>(), 0);
  const auto wrongs = starts(matchAtFrames(run.sound.left, opening("测试版音乐/音效/错误", 1)));
  EXPECT_EQ(wrongs.size(), run.result["wrong"].get<std::size_t>());
  EXPECT_EQ(rightSounds(run), run.result["right"].get<std::size_t>());
}

// The framework's sound manager in the player: Scenes/sound_sample fades the map music in to
// half volume over a second, then plays the nine effects half a second apart, every other one
// 3D at the screen's left edge.
TEST(RecordedRun, TheSoundSampleFadesItsMusicInAndPlaysEveryEffectInItsPlace) {
  const RecordedRun run = playRecorded("--scene Scenes/sound_sample --frames 360");
  ASSERT_EQ(run.sound.info.frames, 360 * sf_count_t(kFrameSamples));

  // The music's gain, window by window of a quarter second, against the music at full level:
  // it rises by about a quarter each window and then holds.
  const Collect music = openingOf("Sounds/background_map", 0.5f, 1.5);
  std::vector<float> gains;
  for (std::size_t w = 0; w < 6; ++w) {
    const std::size_t from = w * kRate / 4;
    const std::vector<float> window(
        music.left.begin() + static_cast<std::ptrdiff_t>(from),
        music.left.begin() + static_cast<std::ptrdiff_t>(from + kRate / 4));
    gains.push_back(matchAt(run.sound.left, window, from));
  }
  for (std::size_t w = 0; w < 4; ++w) {
    EXPECT_NEAR(gains[w], 0.125f + 0.25f * float(w), 0.03f) << "window " << w;
  }
  EXPECT_NEAR(gains[4], 1.0f, 0.03f);
  EXPECT_NEAR(gains[5], 1.0f, 0.03f);

  const char* effects[] = {"select_tile1", "select_tile2", "note",     "tile_completion", "button",
                           "popup_close",  "popup_open",   "star_fly", "flying_star"};
  for (std::size_t i = 0; i < std::size(effects); ++i) {
    SCOPED_TRACE(effects[i]);
    const Collect clip = openingOf(std::string("Sounds/") + effects[i], 1, 0.25);
    // Due 1.5 s in, then every half second; found at the frame boundary that matches best.
    const std::size_t due = 90 + 30 * i;
    std::size_t frame = due;
    for (std::size_t k = due - 2; k <= due + 2; ++k) {
      if (matchAt(run.sound.left, clip.left, k * kFrameSamples) >
          matchAt(run.sound.left, clip.left, frame * kFrameSamples)) {
        frame = k;
      }
    }
    const std::size_t at = frame * kFrameSamples;
    EXPECT_NEAR(matchAt(run.sound.left, clip.left, at), 1.0f, 0.1f) << "heard on the left";
    const float right = matchAt(run.sound.right, clip.right, at);
    if (i % 2 == 0) {
      EXPECT_NEAR(right, 1.0f, 0.1f) << "a 2D effect is heard on both sides";
    } else {
      EXPECT_NEAR(right, 0.0f, 0.1f) << "a 3D effect at the left edge is not heard on the right";
    }
  }
}

TEST(RecordedRun, AnUnwritableFileIsAUsageErrorBeforeTheRunStarts) {
  const auto result = testsupport::runCommand(std::string(PICPUZZLE_PLAYER) +
                                              " --headless --autoplay 1 --audio-out "
                                              "/nonexistent-folder/run.wav 2>&1");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.output,
              ::testing::HasSubstr("cannot write the sound recording /nonexistent-folder/run.wav"));
  EXPECT_THAT(result.output, ::testing::HasSubstr("usage: picpuzzle"));
  EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("levelBefore")))
      << "nothing was played";
}

}  // namespace
