// The sounds soundgen made: the answer effects and the music decode, at the game's rate,
// with sensible lengths, audible and unclipped, and the music loops without a seam.

#include "built_content.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Decoded {
  SF_INFO info{};
  std::vector<float> samples;  // interleaved

  double seconds() const { return static_cast<double>(info.frames) / info.samplerate; }
  float peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
  }
  // Root mean square over frames [from, to) of the first channel.
  double rms(sf_count_t from, sf_count_t to) const {
    double sum = 0;
    for (sf_count_t f = from; f < to; ++f) {
      const double s = samples[static_cast<std::size_t>(f * info.channels)];
      sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
  }
};

std::optional<Decoded> decode(const fs::path& file) {
  Decoded d;
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &d.info);
  if (!in) {
    ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
    return std::nullopt;
  }
  d.samples.resize(static_cast<std::size_t>(d.info.frames * d.info.channels));
  const sf_count_t read = sf_readf_float(in, d.samples.data(), d.info.frames);
  sf_close(in);
  if (read != d.info.frames) {
    ADD_FAILURE() << file << ": decoded " << read << " of " << d.info.frames << " frames";
    return std::nullopt;
  }
  return d;
}

struct EffectCase {
  std::string_view file;
  const char* name;
  // A tap's sound is over before the next tap; the end of a run may take longer.
  double longest = 1.0;
};

void PrintTo(const EffectCase& effect, std::ostream* out) {
  *out << effect.file;
}

class ContentEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(ContentEffect, IsAShortAudible16BitWav) {
  const auto sound = decode(builtContent(GetParam().file));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(sound->info.samplerate, 44100);
  EXPECT_GT(sound->seconds(), 0.15);
  EXPECT_LT(sound->seconds(), GetParam().longest);
  EXPECT_GT(sound->peak(), 0.3f);   // clearly audible
  EXPECT_LT(sound->peak(), 0.99f);  // never clipped
  // It ends in silence rather than being cut off mid-note, which would click.
  const sf_count_t end = sound->info.frames;
  EXPECT_LT(sound->rms(end - 64, end), 0.005);
}

INSTANTIATE_TEST_SUITE_P(AnswerSounds, ContentEffect,
                         testing::Values(EffectCase{"测试版音乐/音效/正确.wav", "right"},
                                         EffectCase{"测试版音乐/音效/错误.wav", "wrong"},
                                         EffectCase{"测试版音乐/音效/翻牌完成.wav", "board_solved"},
                                         EffectCase{"测试版音乐/音效/胜利.wav", "won", 2.0},
                                         EffectCase{"测试版音乐/音效/失败.wav", "lost", 2.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ContentMusic, IsAStereoVorbisLoopOfTwentyToFortySeconds) {
  const auto music = decode(builtContent("Music/BK/bgm.ogg"));
  ASSERT_TRUE(music);
  EXPECT_EQ(music->info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  EXPECT_EQ(music->info.samplerate, 44100);
  EXPECT_EQ(music->info.channels, 2);
  EXPECT_GE(music->seconds(), 20.0);
  EXPECT_LE(music->seconds(), 40.0);
  EXPECT_LT(music->peak(), 0.99f);
  EXPECT_GT(music->rms(0, music->info.frames), 0.05);
}

// A loop that fades out, or starts from silence, gaps audibly when it comes round; and going
// from the last frame to the first must be no bigger a step than the music itself takes: a
// loop cut mid-note jumps by far more.
void expectLoopsWithoutASeam(const fs::path& file) {
  const auto music = decode(file);
  ASSERT_TRUE(music);
  const sf_count_t n = music->info.frames;
  const int channels = music->info.channels;
  const sf_count_t halfSecond = music->info.samplerate / 2;
  const double overall = music->rms(0, n);
  EXPECT_GT(music->rms(n - halfSecond, n), 0.4 * overall);
  EXPECT_GT(music->rms(0, halfSecond), 0.4 * overall);
  std::vector<float> steps;
  for (sf_count_t f = 1; f < n; ++f) {
    for (int c = 0; c < channels; ++c) {
      steps.push_back(
          std::abs(music->samples[f * channels + c] - music->samples[(f - 1) * channels + c]));
    }
  }
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  const float largeStep = steps[steps.size() * 999 / 1000];
  for (int c = 0; c < channels; ++c) {
    const float seam = std::abs(music->samples[c] - music->samples[(n - 1) * channels + c]);
    EXPECT_LE(seam, largeStep) << "channel " << c;
  }
}

TEST(ContentMusic, LoopsWithoutASeam) {
  expectLoopsWithoutASeam(builtContent("Music/BK/bgm.ogg"));
}

// The framework's sounds, one per name its sound manager plays.
constexpr std::array<std::string_view, 9> kFrameworkEffects{
    "select_tile1", "select_tile2", "note",     "tile_completion", "button",
    "popup_close",  "popup_open",   "star_fly", "flying_star"};

TEST(FrameworkSounds, TheMapMusicIsAStereoVorbisLoop) {
  const auto file = builtContent("Sounds/background_map.ogg");
  const auto music = decode(file);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  EXPECT_EQ(music->info.channels, 2);
  EXPECT_GE(music->seconds(), 15.0);
  EXPECT_LT(music->peak(), 0.99f);
  EXPECT_GT(music->rms(0, music->info.frames), 0.05);
  expectLoopsWithoutASeam(file);
}

TEST(FrameworkSounds, EveryEffectIsShortAudibleUnclippedAndEndsInSilence) {
  for (std::string_view name : kFrameworkEffects) {
    SCOPED_TRACE(name);
    const auto sound = decode(builtContent("Sounds/" + std::string(name) + ".wav"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_GE(sound->seconds(), 0.05);
    EXPECT_LE(sound->seconds(), 1.5);
    EXPECT_GT(sound->peak(), 0.3f);
    EXPECT_LT(sound->peak(), 0.99f);
    const sf_count_t end = sound->info.frames;
    EXPECT_LT(sound->rms(end - 64, end), 0.005);
  }
}

TEST(FrameworkSounds, NoTwoEffectsAreTheSame) {
  std::vector<std::vector<float>> seen;
  for (std::string_view name : kFrameworkEffects) {
    const auto sound = decode(builtContent("Sounds/" + std::string(name) + ".wav"));
    ASSERT_TRUE(sound);
    for (const auto& other : seen) EXPECT_NE(sound->samples, other) << name;
    seen.push_back(sound->samples);
  }
}

// Popups open upwards and close downwards: the zero crossings come faster at the end of the
// opening sound than at its start, and the other way round when closing.
TEST(FrameworkSounds, PopupsRiseWhenOpeningAndFallWhenClosing) {
  auto crossings = [](const Decoded& d, sf_count_t from, sf_count_t to) {
    int n = 0;
    for (sf_count_t f = from + 1; f < to; ++f) {
      const float a = d.samples[static_cast<std::size_t>((f - 1) * d.info.channels)];
      const float b = d.samples[static_cast<std::size_t>(f * d.info.channels)];
      n += (a < 0) != (b < 0);
    }
    return n;
  };
  for (auto [name, rises] : {std::pair{"popup_open", true}, std::pair{"popup_close", false}}) {
    const auto sound = decode(builtContent(std::string("Sounds/") + name + ".wav"));
    ASSERT_TRUE(sound);
    const sf_count_t n = sound->info.frames, tenth = n / 10;
    const int early = crossings(*sound, tenth, 2 * tenth);
    const int late = crossings(*sound, 8 * tenth, 9 * tenth);
    EXPECT_EQ(late > early, rises) << name << ": " << early << " then " << late;
  }
}

}  // namespace
