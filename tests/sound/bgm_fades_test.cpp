// Music fades, measured on what the mixer produced: fade-in, fade-out and cross-fade, their
// callbacks, and the clock they follow.

#include "engine/engine.h"
#include "sound/sound_manager.h"
#include "sound_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::SoundManager;
using ::testing::FloatNear;

class Fades : public ::testing::Test {
 protected:
  // The left level of each 50 ms block from now on, for `frames` frames.
  std::vector<float> blocks(int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      world.step();
      // The left channel only; one value is kept per frame, so an index into the result is a frame
      // number.
      out.push_back(world.sink().lastLevel(0));
    }
    return out;
  }

  soundtest::SoundWorld world;
  // Declared after the world, so the manager is looked up once the engine is running.
  SoundManager& m = *SoundManager::Instance();
};

TEST_F(Fades, AFadeInRaisesTheRecordedLevelStepByStepOverItsDuration) {
  bool finished = false;
  ASSERT_TRUE(m.PlayBGMFadeIn("music_a", 1.0f, 0.8f, [&] { finished = true; }));
  EXPECT_TRUE(m.isFading());
  // Twenty of these frames cover the one-second fade; the other four leave room for the callback
  // and show that the level then holds.
  const auto levels = blocks(24);
  const float full = 0.8f * soundtest::kMusicALevel;
  // Twenty frames of 50 ms: each block ends a twentieth higher, ramping within the block.
  for (int i = 1; i < 20; ++i) {
    // An even fade gains full / 20 per block. Asking for half of that tolerates rounding but not a
    // block that stands still.
    EXPECT_GT(levels[i], levels[i - 1] + 0.5f * full / 20) << "block " << i;
  }
  // The first block should end near a twentieth of the full level, so a tenth leaves room while
  // still catching a start at full volume.
  EXPECT_LT(levels[0], full / 10);
  EXPECT_THAT(levels[20], FloatNear(full, 1e-3f));
  EXPECT_THAT(levels[23], FloatNear(full, 1e-3f));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(m.isFading());
  EXPECT_TRUE(m.IsBGMPlayingWith("music_a"));
  // Within a block the level moves evenly: no step anywhere bigger than a block's rise.
  const auto& all = world.sink().all;
  for (std::size_t f = 1; f < 20 * 50; ++f) {
    // The samples alternate between two channels, so 2 * f is the left one of frame f. With 20
    // blocks of 50 frames, an even rise is full / 1000 per frame.
    EXPECT_LE(all[2 * f] - all[2 * (f - 1)], full / 20 / 50 + 1e-4f) << "frame " << f;
  }
}

TEST(FadeTiming, AOneSecondFadeInSixteenthsReachesItsTargetAtTheSixteenthStep) {
  // A sixteenth is exact in binary, so the volumes can be compared without a tolerance: 1/16 =
  // 0.0625 after the first step and 15/16 = 0.9375 after fourteen more.
  soundtest::SoundWorld world(soundtest::resourceRoot(), {}, 0.0625f);
  SoundManager& m = *SoundManager::Instance();
  world.step();  // the fade starts inside a frame, as it would from game code
  bool finished = false;
  m.PlayBGMFadeIn("music_a", 1.0f, 1.0f, [&] { finished = true; });
  EXPECT_EQ(m.bgmSource()->volume(), 0.0625f) << "the first step runs inside the call";
  world.step(14);
  EXPECT_EQ(m.bgmSource()->volume(), 0.9375f);
  world.step();
  EXPECT_EQ(m.bgmSource()->volume(), 1.0f) << "the sixteenth step reaches the target";
  EXPECT_FALSE(finished);
  world.step();
  EXPECT_TRUE(finished) << "the callback runs one step later";
}

TEST_F(Fades, FadesFollowGameTimeAndStandStillWhileItIsStopped) {
  m.PlayBGMFadeIn("music_a", 1.0f);
  // A quarter of the one-second fade, so there is still room to rise when time runs again.
  world.step(5);
  const float reached = m.bgmSource()->volume();
  world.harness().engine().time().setTimeScale(0);
  world.step(10);
  EXPECT_EQ(m.bgmSource()->volume(), reached);
  world.harness().engine().time().setTimeScale(1);
  world.step();
  EXPECT_GT(m.bgmSource()->volume(), reached);
}

TEST_F(Fades, AFadeOutLowersTheMusicToSilenceStopsItAndThenCallsBack) {
  m.PlayBGM("music_b", 1.0f);
  world.step();
  bool finished = false;
  m.StopBGMFadeOut(0.5f, [&] { finished = true; });
  // Half a second is ten blocks; the two extra ones give the callback its frame.
  const auto levels = blocks(12);
  for (int i = 1; i < 10; ++i) EXPECT_LT(levels[i], levels[i - 1]) << "block " << i;
  EXPECT_THAT(levels[9], FloatNear(0, 1e-4f));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(m.IsBGMPlaying());
  // The volume stays at 0 after a fade-out and is not put back to what it was.
  EXPECT_EQ(m.bgmSource()->volume(), 0.0f);
  EXPECT_EQ(m.bgmSource()->clip, m.GetAudioClip("music_b")) << "the clip is kept";

  bool atOnce = false;
  m.StopBGMFadeOut(0.5f, [&] { atOnce = true; });
  EXPECT_TRUE(atOnce) << "with nothing playing the callback runs at once";
}

TEST_F(Fades, ACrossFadeGoesDownToSilenceAndUpToTheNewTrack) {
  m.PlayBGM("music_a", 1.0f);
  world.step();
  m.CrossFadeBGM("music_b", 0.5f, 0.5f, 1.0f);
  const auto levels = blocks(24);
  EXPECT_THAT(world.sink().level(0, 50), FloatNear(soundtest::kMusicALevel, 1e-3f));
  // Ten blocks down from A's level, then ten up to B's: the lowest point is between them.
  const auto lowest = std::min_element(levels.begin(), levels.end()) - levels.begin();
  // The way down ends at about index 9, and the window allows for a block or so around the change
  // of track.
  EXPECT_GE(lowest, 8);
  EXPECT_LE(lowest, 11);
  EXPECT_LT(levels[static_cast<std::size_t>(lowest)], 0.05f);
  EXPECT_THAT(levels.back(), FloatNear(soundtest::kMusicBLevel, 1e-3f));
  EXPECT_TRUE(m.IsBGMPlayingWith("music_b"));

  m.CrossFadeBGM("music_b", 0.5f, 0.5f, 0.2f);
  EXPECT_FALSE(m.isFading()) << "a cross-fade to what already plays does nothing";
  // The 0.2 asked for is ignored along with the rest of the call.
  EXPECT_EQ(m.bgmSource()->volume(), 1.0f);
}

TEST_F(Fades, StartingAFadeInStopsARunningFadeOutWhoseCallbackNeverRuns) {
  m.PlayBGM("music_a");
  m.CrossFadeBGM("music_b", 1.0f, 1.0f);
  // A quarter of a second into a one-second fade-out, so the change to music_b is still to come.
  world.step(5);
  ASSERT_TRUE(m.isFading());
  bool fadedIn = false;
  m.PlayBGMFadeIn("chime", 0.25f, 1.0f, [&] { fadedIn = true; });
  // One and a half seconds is longer than the 0.75 that the old fade-out had left, so if it had
  // survived it would have switched to music_b by now.
  world.step(30);
  EXPECT_TRUE(fadedIn);
  EXPECT_TRUE(m.IsBGMPlayingWith("chime")) << "music_b's fade-in never came";
  EXPECT_FALSE(m.isFading());

  m.CheckFadeCoroutineAndStop();  // nothing runs: nothing happens
  m.PlayBGMFadeIn("music_a", 1.0f);
  m.CheckFadeCoroutineAndStop();
  // Checked without a frame in between: stopping a fade takes effect at once.
  EXPECT_FALSE(m.isFading());
}

TEST_F(Fades, APlainPlayDoesNotStopARunningFade) {
  m.PlayBGMFadeIn("music_a", 1.0f, 1.0f);
  world.step(2);
  m.PlayBGM("music_b", 1.0f);
  world.step(5);
  EXPECT_TRUE(m.IsBGMPlayingWith("music_b"));
  // PlayBGM set the volume to 1, but seven of the fade's twenty frames have passed and it has
  // written its own value over that, somewhere near 0.4.
  EXPECT_LT(m.bgmSource()->volume(), 0.5f) << "the fade goes on setting the volume";
}

TEST_F(Fades, WithoutItsMusicSourceMusicOperationsAreFalseOrNothing) {
  // Removes the source's object at once, while the manager itself lives on and has to cope without
  // it.
  world.harness().scene().destroyNow(m.bgmSource()->gameObject());
  EXPECT_FALSE(m.PlayBGM("music_a"));
  EXPECT_FALSE(m.PlayBGMFadeIn("music_a", 1));
  EXPECT_FALSE(m.IsBGMPlaying());
  bool called = false;
  m.StopBGMFadeOut(1, [&] { called = true; });
  // Unlike the case where nothing is playing, the callback is not run here, so a caller must not
  // count on it to continue.
  EXPECT_FALSE(called);
  // These last two calls have no result to check; the test passes if they return without touching
  // the destroyed source.
  m.SetBGMVolume(0.5f);
  m.StopBGM(true);
}

}  // namespace
