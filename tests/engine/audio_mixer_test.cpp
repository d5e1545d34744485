/*
 * Plays clips through a whole engine and checks the samples its mixer hands to a recording sink. A
 * test builds a source, starts a clip or one-shot on it, steps the harness and compares what the
 * sink received with levels worked out by hand. The sink's rate and the harness's frame length
 * together fix how many samples a step yields. The engine is given a plain pointer to the sink, so
 * each test's sink is detached before it goes.
 */
#include "engine/audio/audio_mixer.h"
#include "clips.h"
#include "engine/audio/audio_sink.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "frame_length.h"
#include "testing/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::AudioSource;
using enginetest::clipOf;
using enginetest::constantClip;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Keeps the latest submission in last, for checking levels, and the whole run in all, for
// counting. Both interleave left and right, so n frames are 2n floats.
class FakeSink : public engine::AudioSink {
 public:
  explicit FakeSink(int rate) : rate_(rate) {}
  int sampleRate() const override { return rate_; }
  void submit(std::span<const float> stereo) override {
    last.assign(stereo.begin(), stereo.end());
    all.insert(all.end(), stereo.begin(), stereo.end());
  }
  std::vector<float> last, all;

 private:
  int rate_;
};

// One frame is 10 ms: 10 stereo frames of a 1000 Hz sink.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override { h.engine().audio().setSink(&sink); }
  void TearDown() override { h.engine().audio().setSink(nullptr); }

  AudioSource& source(std::shared_ptr<const engine::AudioClip> clip, float volume = 1) {
    auto& s = h.scene().createObject("Sound").addComponent<AudioSource>();
    s.clip = std::move(clip);
    s.setVolume(volume);
    return s;
  }

  FakeSink sink{1000};
  engine::testing::Harness h{enginetest::framesOf(0.01f)};
};

TEST_F(Mixer, AConstantClipAtHalfVolumeComesOutAtHalfItsLevelOnBothSides) {
  source(constantClip(1.0, 0.8f), 0.5f).play();
  h.step();
  ASSERT_EQ(sink.last.size(), 20u);
  EXPECT_THAT(sink.last, Each(FloatEq(0.4f)));
}

TEST_F(Mixer, ClipsAreResampledLinearlyToTheSinkRate) {
  // A 500 Hz ramp heard at 1000 Hz: every second output frame falls between two samples.
  std::vector<float> ramp;
  // Output frame i reads position i / 2 of the ramp: frame 3 lies at 1.5, between 0.02 and 0.04,
  // and gives 0.03.
  for (int i = 0; i < 50; ++i) ramp.push_back(0.02f * float(i));
  source(clipOf(ramp, 500)).play();
  h.step();
  std::vector<float> expected;
  for (int i = 0; i < 10; ++i) expected.insert(expected.end(), 2, 0.01f * float(i));
  EXPECT_THAT(sink.last, Pointwise(FloatNear(1e-6f), expected));
}

TEST_F(Mixer, StereoKeepsItsSidesAndASumPastTheKneeBendsBelowFullScale) {
  std::vector<float> frames;
  // Twenty frames last two steps, so the second step still has this clip's 0.7 to add to the
  // one-shot's 0.7.
  for (int i = 0; i < 20; ++i) frames.insert(frames.end(), {0.7f, -0.7f});
  auto stereo = clipOf(frames, 1000, 2);
  source(stereo).play();
  h.step();
  EXPECT_THAT(sink.last,
              Pointwise(FloatEq(), std::vector<float>(frames.begin(), frames.begin() + 20)));
  source(nullptr).playOneShot(stereo);
  h.step();
  // 1.4 on each side: loud, below the ceiling, the sides' signs kept.
  for (std::size_t i = 0; i < sink.last.size(); ++i) {
    const float s = sink.last[i];
    EXPECT_GT(std::abs(s), 0.9f) << i;
    EXPECT_LE(std::abs(s), 0.97f) << i;
    EXPECT_EQ(s > 0, i % 2 == 0) << i;
  }
  // Ten times full scale still stays below it, and louder stays louder.
  const float loud = sink.last[0];
  // By this step the first source's clip has run out; the second half of the earlier one-shot and
  // nine new ones sound together. Equality with the quieter level is allowed, as both lie close
  // under the ceiling.
  for (int i = 0; i < 9; ++i) source(nullptr).playOneShot(stereo);
  h.step();
  EXPECT_LE(sink.last[0], 0.97f);
  EXPECT_GE(sink.last[0], loud);
}

TEST_F(Mixer, AOneShotIsScaledByTheSourceVolumeAndItsOwnScale) {
  source(nullptr, 0.5f).playOneShot(constantClip(1.0, 0.8f), 0.5f);
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.2f)));
}

TEST_F(Mixer, AClipThatEndsMidFrameFallsSilentAndALoopWraps) {
  // The first three frames mix both clips: 0.1 + 0.5, 0.2 - 0.5 and 0.3 + 0.25. From the fourth on
  // the loop is alone, and its fourth pass opens in the tenth frame.
  source(clipOf({0.1f, 0.2f, 0.3f}, 1000)).play();
  auto& loop = source(clipOf({0.5f, -0.5f, 0.25f}, 1000));
  loop.setLoop(true);
  loop.play();
  h.step();
  std::vector<float> left;
  for (std::size_t i = 0; i < sink.last.size(); i += 2) left.push_back(sink.last[i]);
  EXPECT_THAT(left,
              Pointwise(FloatNear(1e-6f), std::vector<float>{0.6f, -0.3f, 0.55f, 0.5f, -0.5f, 0.25f,
                                                             0.5f, -0.5f, 0.25f, 0.5f}));
}

TEST_F(Mixer, PausedAndDestroyedSourcesFallSilent) {
  auto& paused = source(constantClip(1.0, 0.3f));
  paused.play();
  auto& doomed = source(constantClip(1.0, 0.3f));
  doomed.play();
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.6f)));
  paused.pause();
  h.scene().destroy(doomed.gameObject());
  h.step(2);
  EXPECT_THAT(sink.last, Each(FloatEq(0.0f)));
}

TEST(MixerClock, TheFramesHandedOverKeepPaceWithTheClock) {
  engine::testing::Harness odd(enginetest::framesOf(1 / 60.0f));
  FakeSink sink44(44100);
  odd.engine().audio().setSink(&sink44);
  odd.step(60);
  // This sink is declared after the harness and so is destroyed first; detaching it leaves the
  // engine no pointer to a dead object.
  odd.engine().audio().setSink(nullptr);
  EXPECT_NEAR(double(sink44.all.size()) / 2, 44100, 1) << "one second of frames, no drift";
}

TEST(MixerClock, AfterAStallOnlyAQuarterSecondIsHandedOverWhileTheClocksCatchUp) {
  engine::testing::Harness stalled(enginetest::framesOf(2.0f));
  FakeSink sink(1000);
  stalled.engine().audio().setSink(&sink);
  auto& s = stalled.scene().createObject("Music").addComponent<AudioSource>();
  s.clip = constantClip(10.0);
  s.play();
  stalled.step();
  stalled.engine().audio().setSink(nullptr);
  // Two seconds at 1000 frames per second would be 2000 frames; 250 are handed over, two floats
  // each, while the source's position still moves the full two seconds.
  EXPECT_EQ(sink.all.size(), 2u * 250);
  EXPECT_NEAR(s.time(), 2.0, 1e-6);
}

TEST_F(Mixer, ASinkWithoutAUsableRateIsRefused) {
  FakeSink broken(0);
  // SetUp attached a working sink, so finding none afterwards shows that a refusal also removes
  // the one before it.
  h.engine().audio().setSink(&broken);
  EXPECT_EQ(h.engine().audio().sink(), nullptr);
  EXPECT_TRUE(h.log().contains("the audio sink's rate of 0 frames per second is unusable"));
  source(constantClip(0.02)).play();
  h.step(2);
  EXPECT_TRUE(broken.all.empty());
}

}  // namespace
