// The sounds soundgen made: the answer effects and the music decode, at the game's rate,
// with sensible lengths, audible and unclipped, and the music loops without a seam.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path resource(std::string_view file) {
  return fs::path(PICPUZZLE_BUILD_ASSETS_DIR) / "resources" /
         fs::path(std::u8string(file.begin(), file.end()));
}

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
};

void PrintTo(const EffectCase& effect, std::ostream* out) {
  *out << effect.file;
}

class ContentEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(ContentEffect, IsAShortAudible16BitWav) {
  const auto sound = decode(resource(GetParam().file));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(sound->info.samplerate, 44100);
  EXPECT_GT(sound->seconds(), 0.15);
  EXPECT_LT(sound->seconds(), 1.0);
  EXPECT_GT(sound->peak(), 0.3f);   // clearly audible
  EXPECT_LT(sound->peak(), 0.99f);  // never clipped
  // It ends in silence rather than being cut off mid-note, which would click.
  const sf_count_t end = sound->info.frames;
  EXPECT_LT(sound->rms(end - 64, end), 0.005);
}

INSTANTIATE_TEST_SUITE_P(AnswerSounds, ContentEffect,
                         testing::Values(EffectCase{"测试版音乐/音效/正确.wav", "right"},
                                         EffectCase{"测试版音乐/音效/错误.wav", "wrong"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ContentMusic, IsAStereoVorbisLoopOfTwentyToFortySeconds) {
  const auto music = decode(resource("Music/BK/bgm.ogg"));
  ASSERT_TRUE(music);
  EXPECT_EQ(music->info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  EXPECT_EQ(music->info.samplerate, 44100);
  EXPECT_EQ(music->info.channels, 2);
  EXPECT_GE(music->seconds(), 20.0);
  EXPECT_LE(music->seconds(), 40.0);
  EXPECT_LT(music->peak(), 0.99f);
  EXPECT_GT(music->rms(0, music->info.frames), 0.05);
}

TEST(ContentMusic, LoopsWithoutASeam) {
  const auto music = decode(resource("Music/BK/bgm.ogg"));
  ASSERT_TRUE(music);
  const sf_count_t n = music->info.frames;
  const int channels = music->info.channels;
  // A loop that fades out, or starts from silence, gaps audibly when it comes round.
  const sf_count_t halfSecond = music->info.samplerate / 2;
  const double overall = music->rms(0, n);
  EXPECT_GT(music->rms(n - halfSecond, n), 0.4 * overall);
  EXPECT_GT(music->rms(0, halfSecond), 0.4 * overall);
  // Going from the last frame to the first must be no bigger a step than the music itself
  // takes: a loop cut mid-note jumps by far more.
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

}  // namespace
