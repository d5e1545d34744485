/*
 * Checks when an audio source counts as playing and where in its clip it stands, by stepping an
 * engine in frames of a fixed length. No sink is attached: position and state follow the clock
 * alone. A test makes a source with a generated clip, starts it, steps a number of frames and
 * compares the position with frames times frame length. Later tests cover what starts and stops a
 * source from outside: its object's activity, its enabled flag, cloning and scene files.
 */
#include "engine/audio/audio_source.h"
#include "case_names.h"
#include "clips.h"
#include "engine/engine.h"
#include "engine/scene_file.h"
#include "frame_length.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::AudioSource;
using enginetest::constantClip;

class Audio : public ::testing::Test {
 protected:
  // The default lets plain tests run at ten frames a second, where n steps move a clip n tenths of
  // a second; ClipEnd passes a length of its own.
  explicit Audio(float frameDelta = 0.1f) : h(enginetest::framesOf(frameDelta)) {}

  AudioSource& source(std::shared_ptr<const engine::AudioClip> clip, bool loop = false) {
    auto& s = h.scene().createObject("Sound").addComponent<AudioSource>();
    s.clip = std::move(clip);
    s.setLoop(loop);
    return s;
  }

  engine::testing::Harness h;
};

// framesPlaying is the number of the step in which the clip ends: one step fewer must leave it
// playing.
struct EndCase : enginetest::NamedCase {
  double clipSeconds;
  float frameDelta;
  int framesPlaying;
};

class ClipEnd : public Audio, public ::testing::WithParamInterface<EndCase> {
 protected:
  // GetParam() is static and its value is set before the fixture is built, so it can already
  // choose the harness's frame length here.
  ClipEnd() : Audio(GetParam().frameDelta) {}
};

TEST_P(ClipEnd, ANonLoopingClipStopsPlayingInTheFrameItsEndIsReached) {
  auto& s = source(constantClip(GetParam().clipSeconds));
  s.play();
  ASSERT_TRUE(s.isPlaying());
  h.step(GetParam().framesPlaying - 1);
  EXPECT_TRUE(s.isPlaying()) << "still short of its end at " << s.time() << " s";
  h.step();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

// In the third case 7 frames of 1/30 s reach 0.233 s of 0.25 s, and the 8th passes the end. The
// last case steps zero frames before its second check, as its first step already ends the clip.
INSTANTIATE_TEST_SUITE_P(Lengths, ClipEnd,
                         ::testing::Values(EndCase{{"HalfSecondAt10Fps"}, 0.5, 0.1f, 5},
                                           EndCase{{"OneSecondAt60Fps"}, 1.0, 1 / 60.0f, 60},
                                           EndCase{{"EndBetweenFrames"}, 0.25, 1 / 30.0f, 8},
                                           EndCase{{"ShorterThanAFrame"}, 0.05, 0.1f, 1}));

TEST_F(Audio, PlaybackRunsOnRealTimeWhateverTheTimeScale) {
  auto& s = source(constantClip(0.3));
  h.engine().time().setTimeScale(0);
  s.play();
  h.step(3);
  EXPECT_FALSE(s.isPlaying()) << "a paused game does not hold sound back";
}

TEST_F(Audio, ALoopingClipWrapsAndPlaysOutOnceLoopingIsTurnedOff) {
  auto& s = source(constantClip(0.5), true);
  s.play();
  // 0.7 s into a 0.5 s loop is 0.2 s; after looping is turned off, two more frames reach 0.4 s and
  // the third reaches the end.
  h.step(7);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
  s.setLoop(false);
  h.step(2);
  EXPECT_TRUE(s.isPlaying());
  h.step();
  EXPECT_FALSE(s.isPlaying()) << "the clip ends at its length after looping is turned off";
}

TEST_F(Audio, AOneShotCountsAsPlayingWithoutChangingTheClip) {
  auto music = constantClip(2.0);
  auto& s = source(music);
  s.playOneShot(constantClip(0.3), 0.5f);
  EXPECT_TRUE(s.isPlaying()) << "code removing idle sources must not cut the effect off";
  EXPECT_EQ(s.clip, music);
  EXPECT_EQ(s.time(), 0) << "the source's own clip has not started";
  h.step(2);
  EXPECT_TRUE(s.isPlaying());
  h.step();
  EXPECT_FALSE(s.isPlaying());

  s.play();
  // Five seconds would outlast the 30 steps below, so the silence after them comes from stop() and
  // not from the clip's end.
  s.playOneShot(constantClip(5.0), 1);
  h.step();
  s.stop();
  EXPECT_FALSE(s.isPlaying()) << "stop ends one-shots as well as the clip";
  h.step(30);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, APausedSourceKeepsItsPositionUntilUnpaused) {
  auto& s = source(constantClip(1.0));
  s.play();
  h.step(3);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  h.step(20);
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  h.step(6);
  EXPECT_TRUE(s.isPlaying());
  h.step();
  EXPECT_FALSE(s.isPlaying()) << "0.3 s before the pause and 0.7 s after it";
}

TEST_F(Audio, StopRewindsAndPlayStartsOver) {
  auto& s = source(constantClip(1.0));
  s.play();
  h.step(4);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  // Steps taken while stopped must not count: the position checked next is two frames in, not six.
  h.step(4);
  s.play();
  h.step(2);
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
  s.play();
  EXPECT_EQ(s.time(), 0) << "play() restarts a playing clip";
}

TEST_F(Audio, AMissingClipPlaysNothingAndIsNoError) {
  auto& s = source(nullptr);
  s.play();
  s.playOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
  h.step();
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

TEST_F(Audio, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  // Looping, so the source cannot fall silent by reaching its end before the checks.
  auto& s = source(constantClip(1.0), true);
  s.play();
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying()) << "deactivation stops the source";
  s.play();
  s.playOneShot(constantClip(1.0));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(h.log().count("the audio source on \"Sound\" cannot play"), 2);

  s.gameObject().setActive(true);
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying()) << "disabling stops the source";
}

TEST_F(Audio, PlayOnCreateStartsTheClipWhenTheSourceComesAlive) {
  auto& holder = h.scene().createObject("Holder");
  // Everything is set up while the holder is inactive; on an active object the source would come
  // alive before it had its clip.
  holder.setActive(false);
  auto& s = holder.addComponent<AudioSource>();
  s.clip = constantClip(1.0);
  s.setVolume(0.25f);
  auto& quiet = h.scene().createObject("Quiet", &holder.transform()).addComponent<AudioSource>();
  quiet.clip = s.clip;
  quiet.playOnCreate = false;
  EXPECT_FALSE(s.isPlaying());

  holder.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());

  auto& copy = *h.scene().instantiate(holder).getComponent<AudioSource>();
  EXPECT_TRUE(copy.isPlaying()) << "a clone comes alive with the original's clip";
  EXPECT_EQ(copy.volume(), 0.25f);

  holder.setActive(false);
  holder.setActive(true);
  EXPECT_FALSE(s.isPlaying()) << "coming back does not replay";
}

TEST_F(Audio, SceneFilesSetTheSourceAndItsValuesAreClamped) {
  ASSERT_TRUE(engine::loadSceneText(h.scene(), R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "fields": {"volume": 1.5, "loop": true, "playOnCreate": false,
                                          "spatialBlend": -2}}]}]})",
                                    "music.json"));
  auto* s = h.find("Music")->getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->volume(), 1.0f);
  EXPECT_TRUE(s->loop());
  EXPECT_FALSE(s->playOnCreate);
  EXPECT_EQ(s->spatialBlend(), 0.0f);
  // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
  // through.
  s->setVolume(std::nanf(""));
  EXPECT_EQ(s->volume(), 0.0f);
}

}  // namespace
