// 3D placement relative to the listener, and volume changes that never click.

#include "case_names.h"
#include "clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_sink.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/spatial.h"
#include "engine/audio/wav_recorder.h"
#include "engine/engine.h"
#include "frame_length.h"
#include "testing/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using engine::AudioSource;
using engine::ListenerPose;
using engine::SpatialPlacement;
using engine::StereoGains;
using enginetest::constantClip;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::Gt;
using ::testing::Lt;

// One placement and the two gains it must give, where 1 leaves a channel at full level and 0
// silences it.
struct GainCase : enginetest::NamedCase {
  float blend;
  engine::Vec3 at;
  StereoGains expected;
};

class Gains : public ::testing::TestWithParam<GainCase> {};

// A listener at the origin, 540 units to either edge, roll-off from 1000 to 4000 units.
TEST_P(Gains, FollowThePanAndRollOffRules) {
  // The three values are where the listener stands, the direction that counts as right, and the
  // distance to either side at which a sound is fully panned. Only the offset along that direction
  // pans, so x decides the side while y and z add to the distance.
  const ListenerPose listener{{0, 0, 0}, {1, 0, 0}, 540};
  const SpatialPlacement placement{GetParam().blend, GetParam().at, 1000, 4000};
  const StereoGains g = engine::spatialGains(listener, placement);
  EXPECT_NEAR(g.left, GetParam().expected.left, 1e-5f);
  EXPECT_NEAR(g.right, GetParam().expected.right, 1e-5f);
}

// Pan is the sideways offset over 540, held to -1..1, and lowers only the far channel: -270 gives
// -0.5, so the right gain is 1 - 0.5 = 0.5, and -900 is held at -1. Roll-off is 1000 over the
// distance, with the distance held to 1000..4000: 2000 gives 0.5 and 9000 gives 1000 / 4000 =
// 0.25. The blend then mixes the placed gains with 1, so a left gain of 0 at half blend becomes
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Placements, Gains,
    ::testing::Values(GainCase{{"CentredIsFullOnBothSides"}, 1, {0, 0, 100}, {1, 1}},
                      GainCase{{"HalfwayLeftHalvesTheRight"}, 1, {-270, 0, 0}, {1, 0.5f}},
                      GainCase{{"AtTheRightEdgeOnlyRight"}, 1, {540, 0, 0}, {0, 1}},
                      GainCase{{"BeyondTheEdgeStaysOneSided"}, 1, {-900, 0, 0}, {1, 0}},
                      GainCase{{"TwiceTheMinimumDistanceIsHalf"}, 1, {0, 2000, 0}, {0.5f, 0.5f}},
                      GainCase{{"PastTheMaximumStopsFalling"}, 1, {0, 9000, 0}, {0.25f, 0.25f}},
                      GainCase{{"HalfBlendIsHalfPlaced"}, 0.5f, {540, 0, 0}, {0.5f, 1}},
                      GainCase{{"NoBlendIsFlat"}, 0, {540, 5000, 0}, {1, 1}}));

// The source lies 500 units to the left with a maximum distance of 2, so a pan or a roll-off that
// still applied would show in the gains.
TEST(GainsWithoutListener, EverySourceIsHeardAsTwoD) {
  EXPECT_EQ(engine::spatialGains(std::nullopt, {1, {-500, 0, 0}, 1, 2}), (StereoGains{1, 1}));
}

// Stands in for a sound device and keeps only the newest block: each submit replaces the one
// before, so a test reads a block before it steps again.
class CollectingSink : public engine::AudioSink {
 public:
  int sampleRate() const override { return 1000; }
  void submit(std::span<const float> stereo) override { last.assign(stereo.begin(), stereo.end()); }
  std::vector<float> last;

  // Samples are interleaved, left first, so starting at 0 picks the left channel and starting at 1
  // the right.
  std::vector<float> side(int which) const {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < last.size(); i += 2) {
      out.push_back(last[i]);
    }
    return out;
  }
};

// 10 ms frames at a 1000 Hz sink: blocks of 10 stereo frames. The camera sits where the game's
// does, at the centre of the 1080 x 1920 screen.
class Placed : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().audio().setSink(&sink);
    auto& camera = h.scene().createObject("Main Camera");
    camera.transform().setPosition({540, 960, -100});
    camera.addComponent<engine::AudioListener>();
  }
  // Detaches the sink before the fixture's members are destroyed, so the engine no longer holds a
  // pointer to it by then.
  void TearDown() override { h.engine().audio().setSink(nullptr); }

  // The clip holds a constant 0.5, so any sample divided by 0.5 is the gain that was applied to
  // it. The source is returned stopped, and the test calls play itself.
  AudioSource& source(engine::Vec3 at, float blend) {
    auto& go = h.scene().createObject("Effect");
    go.transform().setPosition(at);
    auto& s = go.addComponent<AudioSource>();
    s.clip = constantClip(1.0, 0.5f);
    s.setSpatialBlend(blend);
    return s;
  }

  // Declared before the harness so that it is destroyed after it.
  CollectingSink sink;
  engine::testing::Harness h{enginetest::framesOf(0.01f)};
};

TEST_F(Placed, AThreeDEffectLeftOfTheCameraIsLouderInTheLeftChannel) {
  // The source is 270 units left of the camera at x 540, half of the way to the edge, so the right
  // channel plays at half of the clip's 0.5. It is nearer than the default minimum distance of
  // 1000, so no roll-off mixes in.
  source({270, 960, 0}, 1).play();
  h.step();
  EXPECT_THAT(sink.side(0), Each(FloatEq(0.5f)));
  EXPECT_THAT(sink.side(1), Each(FloatEq(0.25f)));
}

TEST_F(Placed, ATwoDEffectIsCentredWhereverItsObjectIs) {
  source({0, 960, 0}, 0).play();
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.5f)));
}

TEST_F(Placed, AMovingSourceIsFollowedWithoutAJump) {
  auto& s = source({540, 960, 0}, 1);
  s.play();
  h.step();
  EXPECT_THAT(sink.side(1), Each(FloatEq(0.5f)));
  // From the centre to the left edge the right gain falls from 1 to 0, spread over the 10 frames
  // of the next block: the first frame is at 0.9 * 0.5 = 0.45 and the last at 0.
  s.transform().setPosition({0, 960, 0});
  h.step();
  const auto right = sink.side(1);
  EXPECT_NEAR(right.front(), 0.45f, 1e-5f) << "the first frame has moved a tenth of the way";
  EXPECT_NEAR(right.back(), 0.0f, 1e-5f) << "the last frame is at the left edge";
}

TEST_F(Placed, WithoutAListenerEverySourceIsHeardAsTwoD) {
  // Deactivating the camera's object takes its listener out of use. With it, this source at the
  // left edge would be silent on the right.
  h.find("Main Camera")->setActive(false);
  source({0, 960, 0}, 1).play();
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.5f)));
}

TEST_F(Placed, AVolumeChangeMovesSmoothlyOverOneBlock) {
  auto& s = source({540, 960, 0}, 0);
  s.play();
  h.step();
  s.setVolume(0);
  h.step();
  const auto left = sink.side(0);
  // Stops the test here if the block has another size, since the ramp below divides by 10 and an
  // empty block would pass the loop unchecked.
  ASSERT_EQ(left.size(), 10u);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The ramp reaches its new level on the last frame of the block, not on the first frame of the
    // next: frame 0 is at 0.45 and frame 9 at 0.
    EXPECT_NEAR(left[i], 0.5f * (1 - float(i + 1) / 10), 1e-5f) << "frame " << i;
  }
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.0f)));
  // Playing again must drop the old gain of 0; a ramp up from it would soften the start of the
  // clip.
  s.setVolume(1);
  s.play();
  h.step();
  EXPECT_THAT(sink.last, Each(FloatEq(0.5f))) << "a clip that starts starts at its level";
}

TEST_F(Placed, BadDistancesAreRefusedWithAWarning) {
  auto& s = source({0, 0, 0}, 1);
  s.setMinDistance(-1);
  // NaN compares false with everything, so a plain test for a negative number would let it
  // through. Both refused values leave the defaults in place.
  s.setMaxDistance(std::nanf(""));
  EXPECT_EQ(s.minDistance(), 1000);
  EXPECT_EQ(s.maxDistance(), 10000);
  EXPECT_TRUE(h.log().contains("cannot have a minimum distance of -1"));
  EXPECT_TRUE(h.log().contains("cannot have a maximum distance of nan"));
}

class Recording : public ::testing::Test {
 protected:
  // The test's own name is part of the path, so the tests of this fixture do not write to one
  // another's file. It can be read here because the fixture is built while its test is already the
  // current one.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("recording_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
  void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(Recording, EverythingMixedIsWrittenAsSixteenBitStereoAndPassedOn) {
  std::string error;
  auto recorder = engine::WavRecorder::open(file, error);
  ASSERT_TRUE(recorder) << error;
  struct Device : engine::AudioSink {
    // The same rate as the recorder's, which is what passOnTo asks of a device.
    int sampleRate() const override { return engine::WavRecorder::kRate; }
    void submit(std::span<const float> stereo) override { frames += stereo.size() / 2; }
    std::size_t frames = 0;
  } device;
  recorder->passOnTo(&device);
  {
    engine::testing::Harness h;
    h.engine().audio().setSink(recorder.get());
    auto& s = h.scene().createObject("Music").addComponent<AudioSource>();
    s.clip = constantClip(1.0, 2.0f, 48000);  // beyond full scale: bent below it, not wrapped
    s.play();
    // 30 frames give 24000 stereo frames, 800 each, which is half a second at 48000 Hz. The clip
    // lasts a second, so it sounds in every one of them.
    h.step(30);
    // The recorder outlives this harness and is read below, so it is detached before the engine
    // goes.
    h.engine().audio().setSink(nullptr);
  }
  EXPECT_EQ(recorder->framesWritten(), 24000);
  EXPECT_EQ(device.frames, 24000u);

  // The header is kept up to date while recording: the file reads before it is closed.
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.frames, 24000);
  // Two samples for each frame; sf_readf_short counts in frames, not in samples.
  std::vector<short> samples(2 * 24000);
  EXPECT_EQ(sf_readf_short(in, samples.data(), 24000), 24000);
  sf_close(in);
  // A wrapped sample would be far from the top of the range and a hard clip would sit at 32767
  // exactly, so the open bounds rule out both.
  EXPECT_THAT(samples, Each(AllOf(Gt(31000), Lt(32767))));
}

TEST_F(Recording, AFileThatCannotBeWrittenIsRefusedWithItsName) {
  std::string error;
  // The path runs through the recording's own file name, which was never created, so its folder
  // does not exist.
  const auto nowhere = file / "no" / "such" / "folder.wav";
  EXPECT_EQ(engine::WavRecorder::open(nowhere, error), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("cannot write the sound recording " + nowhere.string()));
}

TEST_F(Recording, ADeviceOfAnotherRateIsRefused) {
  std::string error;
  auto recorder = engine::WavRecorder::open(file, error);
  ASSERT_TRUE(recorder);
  engine::testing::Harness h;
  CollectingSink other;
  recorder->passOnTo(&other);
  EXPECT_TRUE(h.log().contains("the sound device runs at 1000 frames per second"));
  // 20 samples are 10 stereo frames. The refused device receives none of them, yet the recorder
  // still writes and counts them.
  recorder->submit(std::vector<float>(20, 0.1f));
  EXPECT_TRUE(other.last.empty());
  EXPECT_EQ(recorder->framesWritten(), 10);
}

}  // namespace
