// The effect-source pool and the sound players that borrow from it.

#include "sound/sound_source.h"
#include "engine/engine.h"
#include "sound_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::Sound::SoundSource;
using soundtest::constantClip;
using ::testing::ElementsAre;

// The order of the members matters: root is made from the world's scene, so world comes first. The
// pool is destroyed before the world whose objects it holds.
class Sources : public ::testing::Test {
 protected:
  // A maxCount of -1 sets no limit, so the pool makes a further source whenever no idle one is
  // left.
  void init(int preInit = 3, int maxCount = -1) { pool.Init(&root.transform(), preInit, maxCount); }
  std::vector<std::string> names(const std::vector<SoundSource::InfoPtr>& list) {
    std::vector<std::string> out;
    for (const auto& info : list) out.push_back(info->go->name());
    return out;
  }

  soundtest::SoundWorld world;
  engine::GameObject& root = world.harness().scene().createObject("[_SOUND]");
  SoundSource pool;
  std::shared_ptr<const engine::AudioClip> shortClip = constantClip("blip", 0.1, 0.5f);
  std::shared_ptr<const engine::AudioClip> longClip = constantClip("hum", 1.0, 0.5f);
};

TEST_F(Sources, InitMakesInactiveIdleSourcesNamedInOrderUnderTheRoot) {
  init();
  EXPECT_THAT(names(pool.idleSources()), ElementsAre("sound_0", "sound_1", "sound_2"));
  EXPECT_EQ(pool.SourceCount(), 3);
  for (const auto& info : pool.idleSources()) {
    EXPECT_FALSE(info->go->activeSelf());
    EXPECT_EQ(info->go->transform().parent(), &root.transform());
    EXPECT_FALSE(info->source->playOnCreate);
  }
  EXPECT_FALSE(pool.IsPlaying());
}

TEST_F(Sources, AFourthEffectMakesAFourthSourceUnlessTheLimitIsReached) {
  init();
  // No frame passes in this test, so nothing ends and every call needs another source. The pool
  // itself does not merge repeats of a clip; that is the manager's part.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.PlayClip2D(longClip, 1));
  EXPECT_TRUE(pool.PlayClip2D(longClip, 1));
  EXPECT_THAT(names(pool.usedSources()), ElementsAre("sound_0", "sound_1", "sound_2", "sound_3"));

  SoundSource capped;
  capped.Init(&root.transform(), 3, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(capped.PlayClip2D(longClip, 1));
  // All three sources are in use and the limit is three, so the effect is refused and no playing
  // one is cut short.
  EXPECT_FALSE(capped.PlayClip2D(longClip, 1));
  EXPECT_EQ(capped.SourceCount(), 3);
}

TEST_F(Sources, FinishedEffectsComeBackInTheOrderTheyEndedAndAreReusedFirstInFirstOut) {
  // Starts with no sources, so the two effects make their own and the idle list begins empty.
  init(0);
  pool.PlayClip2D(longClip, 1);   // A, ends last
  pool.PlayClip2D(shortClip, 1);  // B, ends first
  // Held as copies of the shared pointers, because the used list changes as soon as effects end.
  const auto a = pool.usedSources()[0], b = pool.usedSources()[1];
  // Three frames are 0.15 s against a clip of 0.1 s. No manager drives this pool, so the test
  // calls OnUpdate() itself to collect what has ended.
  world.step(3);  // the short clip has ended
  pool.OnUpdate();
  EXPECT_THAT(pool.idleSources(), ElementsAre(b));
  // 23 frames in all, or 1.15 s, which takes the 1 s clip past its end too.
  world.step(20);
  pool.OnUpdate();
  EXPECT_THAT(pool.idleSources(), ElementsAre(b, a));
  EXPECT_FALSE(a->go->activeSelf());
  EXPECT_EQ(a->clip, nullptr);
  EXPECT_EQ(a->source->clip, nullptr);

  pool.PlayClip2D(longClip, 1);
  pool.PlayClip2D(longClip, 1);
  // The source that came back first goes out first, so b now stands ahead of a.
  EXPECT_THAT(pool.usedSources(), ElementsAre(b, a));
}

TEST_F(Sources, StoppingAClipStopsEveryEffectOfItByClipOrByName) {
  init();
  pool.PlayClip2D(longClip, 1);
  pool.PlayClip2D(shortClip, 1);
  pool.PlayClip2D(longClip, 1);
  EXPECT_TRUE(pool.IsSoundPlaying("hum"));
  pool.StopClipAll(longClip);
  // Two of the three effects were the long clip, and both sources went back while the short one
  // played on.
  ASSERT_EQ(pool.usedSources().size(), 1u);
  EXPECT_EQ(pool.usedSources()[0]->clip, shortClip);
  EXPECT_EQ(pool.idleSources().size(), 2u);
  EXPECT_FALSE(pool.IsSoundPlaying("hum"));

  pool.PlayClip2D(longClip, 1);
  pool.PlayClip3D(longClip, {0, 0, 0}, 1);
  // Stopping by name takes the 2D and the 3D effect alike, leaving just the short clip from
  // before.
  pool.StopClipAll("hum");
  EXPECT_EQ(pool.usedSources().size(), 1u);
  // A null clip matches nothing, not even sources that hold no clip, so the playing effect stays.
  pool.StopClipAll(std::shared_ptr<const engine::AudioClip>());
  EXPECT_EQ(pool.usedSources().size(), 1u);
}

TEST_F(Sources, StopAllLeavesEverySourceIdleAndInactive) {
  init();
  // Called before anything has played, which must leave the three idle sources as they are.
  pool.StopAll();
  EXPECT_EQ(pool.idleSources().size(), 3u);
  pool.PlayClip2D(longClip, 1);
  pool.PlayClip3D(shortClip, {100, 0, 0}, 1);
  pool.StopAll();
  EXPECT_TRUE(pool.usedSources().empty());
  EXPECT_EQ(pool.idleSources().size(), 3u);
  for (const auto& info : pool.idleSources()) {
    EXPECT_FALSE(info->go->activeSelf());
    // The 3D effect moved its source to x 100. The position is cleared on return, so the next user
    // does not start from there.
    EXPECT_EQ(info->go->transform().localPosition(), (engine::Vec3{}));
  }
}

TEST_F(Sources, ThreeDEffectsSoundFromTheirPositionTwoDEffectsFromNowhere) {
  init();
  pool.PlayClip3D(longClip, {300, 200, 0}, 0.5f);
  pool.PlayClip2D(longClip, 0.5f);
  const auto& placed = pool.usedSources()[0];
  const auto& flat = pool.usedSources()[1];
  EXPECT_EQ(placed->go->transform().position(), (engine::Vec3{300, 200, 0}));
  EXPECT_EQ(placed->source->spatialBlend(), 1);
  EXPECT_EQ(placed->source->clip, longClip) << "a 3D effect plays the source's own clip";
  EXPECT_EQ(flat->source->spatialBlend(), 0);
  EXPECT_EQ(flat->source->volume(), 0.5f);
  EXPECT_EQ(flat->source->time(), 0) << "a 2D effect is a one-shot";
  EXPECT_TRUE(flat->source->isPlaying());
}

TEST_F(Sources, APlayerKeepsItsSourceUntilReleasedWhateverThePoolDoes) {
  // One source only, which the player takes at once, so a later effect has to make a second.
  init(1);
  auto player = pool.CreateSoundPlayer("voice");
  ASSERT_TRUE(player);
  EXPECT_FALSE(pool.IsSoundPlaying("hum")) << "a player without a clip matches no name";
  // OnUpdate() collects sources that have stopped playing. A player's source must be left out of
  // that, or it would be lost before the first Play().
  pool.OnUpdate();
  EXPECT_EQ(pool.usedSources().size(), 1u) << "a silent player is not an ended effect";

  player->setLoop(true);
  player->setVolume(0.5f);
  player->Play(longClip);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(pool.IsSoundPlaying("hum"));
  pool.StopAll();
  EXPECT_FALSE(player->IsPlaying()) << "StopAll silences players too";
  ASSERT_EQ(pool.usedSources().size(), 1u) << "but leaves them their sources";
  // Keeps hold of the info so the same source can be recognised after the player has given it
  // back.
  const auto lent = pool.usedSources()[0];
  EXPECT_TRUE(pool.PlayClip2D(shortClip, 1));
  EXPECT_NE(pool.usedSources()[1], lent) << "a lent source is never handed out twice";
  player->Play(longClip);
  EXPECT_TRUE(player->IsPlaying());
  // Loop and volume were set before StopAll() and still hold, so a player need not be set up again
  // after it.
  EXPECT_TRUE(player->Loop());
  EXPECT_EQ(player->Volume(), 0.5f);

  player->Release();
  EXPECT_TRUE(pool.players().empty());
  EXPECT_NE(std::find(pool.idleSources().begin(), pool.idleSources().end(), lent),
            pool.idleSources().end());
  EXPECT_FALSE(lent->source->isPlaying());
  player->Release();  // a second release does nothing
  // The player's source and the one made for the short clip: releasing twice neither adds nor
  // loses one.
  EXPECT_EQ(pool.SourceCount(), 2);
}

TEST_F(Sources, ReleasingByNameReleasesTheFirstPlayerOfThatName) {
  init();
  auto first = pool.CreateSoundPlayer("alike");
  auto second = pool.CreateSoundPlayer("alike");
  first->Play(longClip);
  second->Play(longClip);
  pool.StopAndReleaseSoundPlayer("alike");
  ASSERT_EQ(pool.players().size(), 1u);
  // Names need not be unique. The player made first goes, and the second keeps both its place and
  // its sound.
  EXPECT_EQ(pool.players()[0].get(), second.get());
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  // A name no player has, or an empty one, releases nothing.
  pool.StopAndReleaseSoundPlayer("nobody");
  pool.StopAndReleaseSoundPlayer("");
  EXPECT_EQ(pool.players().size(), 1u);
}

TEST_F(Sources, APlayerSwitchesBetweenTwoAndThreeD) {
  init();
  auto player = pool.CreateSoundPlayer("p");
  EXPECT_TRUE(player->Is2D());
  player->setIs2D(false);
  EXPECT_FALSE(player->Is2D());
  player->setIs2D(true);
  EXPECT_TRUE(player->Is2D());
  // Playing a null clip is allowed and leaves the player silent.
  player->Play(std::shared_ptr<const engine::AudioClip>());
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Sources, PlayersOutlivingTheirPoolHoldNothing) {
  // Declared outside the block so that it outlives the pool, which is destroyed at the closing
  // brace.
  std::shared_ptr<Game::ISoundPlayer> player;
  {
    SoundSource shortLived;
    shortLived.Init(&root.transform(), 1, -1);
    player = shortLived.CreateSoundPlayer("orphan");
  }
  // With the pool gone the player has no source to play on, so both calls must do nothing rather
  // than reach into it.
  player->Play(longClip);
  player->Release();
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
