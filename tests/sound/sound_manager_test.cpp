// The sound manager's set-up, clips, effects, switches and stored flag.

#include "sound/sound_manager.h"
#include "engine/engine.h"
#include "engine/scene_file.h"
#include "engine/scene_loader.h"
#include "engine/settings.h"
#include "engine/type_builder.h"
#include "sound/sound_define.h"
#include "sound_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

using Game::SoundManager;
using PlayMode = Game::SoundManager::PlayMode;
using soundtest::constantClip;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// The world is ready before a test body starts, but the manager is made only when a test first
// asks for it. That lets a test put objects or a scene in place beforehand.
class Manager : public ::testing::Test {
 protected:
  SoundManager& manager() { return *SoundManager::Instance(); }
  engine::testing::Harness& h() { return world.harness(); }
  std::size_t sourcesInUse() { return manager().soundSource()->usedSources().size(); }

  soundtest::SoundWorld world;
};

TEST_F(Manager, StartsWithItsMusicAndEffectObjectsAndTheClipsUnderSounds) {
  SoundManager& m = manager();
  EXPECT_EQ(m.gameObject().name(), "[SoundManager]");
  engine::Transform& own = m.transform();
  ASSERT_NE(own.find("[_BGM]"), nullptr);
  ASSERT_NE(own.find("[_SOUND]"), nullptr);
  EXPECT_EQ(m.bgmSource(), own.find("[_BGM]")->gameObject().getComponent<engine::AudioSource>());
  EXPECT_FALSE(m.bgmSource()->playOnCreate);
  // Three sources are made ahead of any effect and numbered from 0, which makes sound_2 the last.
  EXPECT_EQ(m.soundSource()->SourceCount(), 3);
  EXPECT_EQ(own.find("[_SOUND]/sound_2")->gameObject().name(), "sound_2");
  EXPECT_EQ(m.playMode(), PlayMode::Immediate);
  EXPECT_TRUE(m.isBGMOn());
  EXPECT_TRUE(m.isSoundOn());
  EXPECT_FALSE(m.soundOff());
  // Preloaded: the clip comes without asking the store again.
  auto click = m.GetAudioClip("click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name(), "click");
  EXPECT_EQ(m.GetAudioClip("click"), click);
  EXPECT_TRUE(h().log().lines(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(m.gameObject().persistent());
}

TEST(ManagerAcrossScenes, TheManagerAndItsMusicSurviveASceneLoad) {
  constexpr soundtest::ClipFile kClips[] = {{"Sounds/loop.wav", 0.5f, 1.0}};
  constexpr std::pair<std::string_view, std::string_view> kRaw[] = {
      {"Scenes/next.json", R"({"objects": [{"name": "Next"}]})"}};
  // The scene file lies in the same root as the clip, so the scene loader and the sound manager
  // read from one store.
  soundtest::SoundWorld world(soundtest::rootWith("scenes", kClips, kRaw));
  SoundManager& m = *SoundManager::Instance();
  m.PlayBGM("loop");
  ASSERT_TRUE(world.harness().engine().sceneLoader().load("Scenes/next"));
  // Gives the load two frames to take effect. That is 0.1 s, well inside the 1 s clip, so music
  // that had been cut off would show.
  world.step(2);
  ASSERT_NE(world.harness().find("Next"), nullptr);
  // The same address shows that the old manager was kept, not replaced by a new one of the same
  // kind.
  EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), &m);
  EXPECT_TRUE(m.IsBGMPlayingWith("loop"));
  EXPECT_TRUE(m.PlaySound2D("loop"));
}

TEST_F(Manager, AdoptsMusicAndEffectObjectsThatAreAlreadyThere) {
  // Both objects must exist before manager() is called, because the manager looks for them while
  // it sets itself up.
  auto& bgm = h().scene().createObject("[_BGM]");
  auto& source = bgm.addComponent<engine::AudioSource>();
  // Set to fully 3D first, so that the 0 expected below can only be the manager's doing.
  source.setSpatialBlend(1);
  auto& sounds = h().scene().createObject("[_SOUND]");
  SoundManager& m = manager();
  EXPECT_EQ(m.bgmSource(), &source);
  EXPECT_EQ(source.spatialBlend(), 0) << "music is 2D";
  EXPECT_EQ(bgm.transform().parent(), &m.transform());
  EXPECT_EQ(sounds.transform().parent(), &m.transform());
  // The three ready-made effect sources go under the adopted object, not under a second one.
  EXPECT_EQ(sounds.transform().childCount(), 3);
}

TEST_F(Manager, AScenePlacedManagerTakesItsPlayModeFromTheScene) {
  // The scene text names its component by type, so the type has to be registered before the text
  // is loaded.
  engine::types().add<SoundManager>();
  ASSERT_TRUE(engine::loadSceneText(h().scene(), R"({"objects": [{"name": "Sound",
      "components": [{"type": "SoundManager", "fields": {"m_PlayMode": 2}}]}]})",
                                    "sound.json"));
  // The object's own name shows that Instance() found the placed manager and did not make a
  // \"[SoundManager]\" beside it.
  EXPECT_EQ(manager().gameObject().name(), "Sound");
  EXPECT_EQ(manager().playMode(), PlayMode::AfterUpdate);
}

TEST_F(Manager, ANameWithoutAClipIsFalseOrNothingAndNoLogLine) {
  SoundManager& m = manager();
  EXPECT_EQ(m.GetAudioClip("no_such_sound"), nullptr);
  EXPECT_EQ(m.GetAudioClip(""), nullptr);
  EXPECT_FALSE(m.PlaySound2D("no_such_sound"));
  EXPECT_FALSE(m.PlaySound3D("no_such_sound", {0, 0, 0}));
  EXPECT_FALSE(m.PlayBGM("no_such_sound"));
  EXPECT_FALSE(m.PlayBGMFadeIn("no_such_sound", 1));
  EXPECT_FALSE(m.IsBGMPlayingWith("no_such_sound"));
  EXPECT_FALSE(m.IsSoundPlaying("no_such_sound"));
  m.StopSound("no_such_sound");
  h().step();
  // Checks entries of every level, not just warnings: asking for an unknown name is an ordinary
  // event and must stay silent.
  EXPECT_TRUE(h().log().entries().empty());
}

TEST_F(Manager, TheSameClipAskedForThreeTimesInOneFramePlaysOnce) {
  SoundManager& m = manager();
  EXPECT_TRUE(m.PlaySound2D("click"));
  EXPECT_TRUE(m.PlaySound2D("click"));
  // Asks by clip instead of by name, to show that both ways share the same once-per-frame check. A
  // dropped repeat still returns true.
  EXPECT_TRUE(m.PlaySound2D(m.GetAudioClip("click")));
  EXPECT_EQ(sourcesInUse(), 1u);
  world.step();
  // Three overlapping clicks would measure 0.75 here instead of 0.25.
  EXPECT_THAT(world.sink().lastLevel(0), FloatNear(soundtest::kClickLevel, 1e-3f))
      << "one click's level, not three";
  EXPECT_TRUE(m.PlaySound2D("click")) << "the next frame it plays again";
  // The click lasts 0.2 s, or four frames, so the first is still playing after one and the second
  // needs a source of its own.
  EXPECT_EQ(sourcesInUse(), 2u);
}

TEST_F(Manager, OfTwoClipsThatShareANameOnlyTheFirstPlaysInAFrame) {
  SoundManager& m = manager();
  // Two separate clip objects with one name: the repeat check goes by name, so the second request
  // is dropped though it reports success.
  auto first = constantClip("twin", 1, 0.1f), second = constantClip("twin", 1, 0.2f);
  EXPECT_TRUE(m.PlaySound2D(first));
  EXPECT_TRUE(m.PlaySound2D(second));
  ASSERT_EQ(sourcesInUse(), 1u);
  EXPECT_EQ(m.soundSource()->usedSources()[0]->clip, first);
}

TEST_F(Manager, WhileSoundIsOffTwoDEffectsAreRefusedAndThreeDEffectsAndMusicPlay) {
  SoundManager& m = manager();
  m.PlayBGM("music_a");
  m.CloseSound();
  // A closed sound refuses with false, unlike DisableSound(), under which the same request returns
  // true and stays silent.
  EXPECT_FALSE(m.PlaySound2D("click"));
  EXPECT_FALSE(m.PlaySound2D(m.GetAudioClip("click")));
  EXPECT_EQ(sourcesInUse(), 0u);
  // Straight ahead of the listener, so the chime reaches the left side at full level and the mix
  // is 0.3 + 0.125 = 0.425.
  EXPECT_TRUE(m.PlaySound3D("chime", {540, 960, 0}));
  EXPECT_EQ(sourcesInUse(), 1u);
  EXPECT_TRUE(m.IsBGMPlaying());
  world.step();
  EXPECT_THAT(world.sink().lastLevel(0),
              FloatNear(soundtest::kMusicALevel + soundtest::kChimeLevel, 1e-3f));
  m.OpenSound();
  EXPECT_TRUE(m.PlaySound2D("click"));
}

TEST_F(Manager, AThreeDEffectLeftOfTheCameraIsLouderInTheLeftChannel) {
  // The listener stands at x 540, so this is 270 units to its left. The left side keeps the full
  // 0.125 and the right gets half, 0.0625.
  manager().PlaySound3D("chime", {270, 960, 0});
  world.step();
  const float left = world.sink().lastLevel(0), right = world.sink().lastLevel(1);
  EXPECT_THAT(left, FloatNear(soundtest::kChimeLevel, 1e-3f));
  EXPECT_THAT(right, FloatNear(soundtest::kChimeLevel / 2, 1e-3f));
  manager().PlaySound2D("click");
  world.step();
  // The click adds 0.25 to both sides, giving 0.375 left and 0.3125 right, so the difference stays
  // at -0.0625.
  EXPECT_THAT(world.sink().lastLevel(1) - world.sink().lastLevel(0),
              FloatNear(-soundtest::kChimeLevel / 2, 1e-3f))
      << "a 2D effect adds the same to both sides";
}

TEST_F(Manager, WithEffectsSwitchedOffRequestsSucceedButNothingPlays) {
  SoundManager& m = manager();
  std::vector<bool> heard;
  auto id = m.onSoundEnableChanged.add([&](bool on) { heard.push_back(on); });
  m.PlaySound2D("chime");
  m.DisableSound();
  EXPECT_EQ(sourcesInUse(), 0u) << "playing effects were stopped";
  world.step();
  EXPECT_TRUE(m.PlaySound2D("click"));
  EXPECT_EQ(sourcesInUse(), 0u);
  // Effects are already off, so this call must raise nothing. The same goes for the second
  // EnableSound() below, which leaves one false and one true.
  m.DisableSound();
  m.EnableSound();
  m.EnableSound();
  EXPECT_THAT(heard, ElementsAre(false, true)) << "only real changes are raised";
  m.onSoundEnableChanged.remove(id);
  // Starts a new frame, so the click asked for while effects were off cannot count as this frame's
  // click.
  world.step();
  EXPECT_TRUE(m.PlaySound2D("click"));
  EXPECT_EQ(sourcesInUse(), 1u);
}

TEST_F(Manager, MusicSwitchedOffKeepsItsClipAndStartsAgainWhenSwitchedOn) {
  SoundManager& m = manager();
  std::vector<bool> heard;
  m.onBGMEnableChanged.add([&](bool on) { heard.push_back(on); });
  m.DisableBGM();
  m.DisableBGM();
  // The request succeeds while music is off: clip, volume and looping are kept on the source, and
  // EnableBGM() starts it without another PlayBGM().
  EXPECT_TRUE(m.PlayBGM("music_b", 0.5f));
  EXPECT_FALSE(m.IsBGMPlaying());
  EXPECT_EQ(m.bgmSource()->clip, m.GetAudioClip("music_b"));
  m.EnableBGM();
  EXPECT_TRUE(m.IsBGMPlayingWith("music_b"));
  EXPECT_TRUE(m.bgmSource()->loop());
  EXPECT_EQ(m.bgmSource()->volume(), 0.5f);
  m.EnableBGM();
  EXPECT_THAT(heard, ElementsAre(false, true));
  // With true the clip is dropped as well as stopped, so nothing is left for a later EnableBGM()
  // to start.
  m.StopBGM(true);
  EXPECT_FALSE(m.IsBGMPlaying());
  EXPECT_EQ(m.bgmSource()->clip, nullptr);
}

// Asks for an effect in its own per-frame step, which runs after the manager's.
class LateRequester : public engine::Component {
  ENGINE_COMPONENT(LateRequester)

 public:
  std::shared_ptr<const engine::AudioClip> clip;

 protected:
  void onUpdate() override {
    // The exchange empties clip as it passes it on, so one assignment leads to one request and not
    // to one in every frame.
    if (clip) SoundManager::Instance()->PlaySound2D(std::exchange(clip, nullptr));
  }
};
ENGINE_DESCRIBE(LateRequester) {}

TEST(ManagerPlayModes, EachStartsQueuedEffectsAtItsOwnPoint) {
  struct Case {
    PlayMode mode;
    std::size_t playingAfterTheFrame, playingAfterTheNext;
  };
  // The request comes after the manager's own update. Immediate starts it on the spot, and Update
  // has already had its turn, so the effect waits a frame (0, then 1). AfterUpdate starts its
  // queue later in the same frame and so still catches it.
  for (Case c : {Case{PlayMode::Immediate, 1, 1}, Case{PlayMode::Update, 0, 1},
                 Case{PlayMode::AfterUpdate, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A new world for every mode, so no queue or playing effect carries over from the case before.
    soundtest::SoundWorld own;
    SoundManager& m = *SoundManager::Instance();
    m.setPlayMode(c.mode);
    auto& requester = own.harness().scene().createObject("Requester").addComponent<LateRequester>();
    // An idle frame first, so the requester is already taking part in updates when it gets its
    // clip.
    own.step();
    // One second outlasts both frames that follow, so a count of 1 cannot fall back to 0 because
    // the clip ended.
    requester.clip = constantClip("late", 1, 0.1f);
    own.step();
    EXPECT_EQ(m.soundSource()->usedSources().size(), c.playingAfterTheFrame);
    own.step();
    EXPECT_EQ(m.soundSource()->usedSources().size(), c.playingAfterTheNext);
    EXPECT_TRUE(m.playList().empty() || c.mode == PlayMode::Update);
  }
}

TEST(ManagerStoredFlag, CloseSoundIsStoredAndReadBackAfterARestart) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("picpuzzle-soundoff-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, since the first block needs
  // the flag to be absent.
  std::filesystem::remove_all(dataDir);
  {
    // Each block stands for one run of the game: its world ends with the block, and only the data
    // folder carries over to the next.
    soundtest::SoundWorld first(soundtest::resourceRoot(), dataDir);
    EXPECT_FALSE(SoundManager::Instance()->soundOff()) << "an absent flag reads as on";
    SoundManager::Instance()->CloseSound();
    EXPECT_EQ(first.harness().engine().settings().getInt("UI_SoundOff"), 1);
  }
  {
    soundtest::SoundWorld restarted(soundtest::resourceRoot(), dataDir);
    SoundManager& m = *SoundManager::Instance();
    EXPECT_TRUE(m.soundOff());
    EXPECT_FALSE(m.PlaySound2D("click"));
    // Undoes the stored flag, which the next block checks from a new world.
    m.OpenSound();
  }
  {
    soundtest::SoundWorld again(soundtest::resourceRoot(), dataDir);
    EXPECT_FALSE(SoundManager::Instance()->soundOff());
    SoundManager::Instance()->DisableSound();
    EXPECT_EQ(again.harness().engine().settings().getInt("UI_SoundOff"), 0)
        << "the effects switch is not stored";
  }
  {
    soundtest::SoundWorld odd(soundtest::resourceRoot(), dataDir);
    // The value is in place before the manager is first asked for, as it would be at a real start.
    odd.harness().engine().settings().setInt("UI_SoundOff", 2);
    EXPECT_FALSE(SoundManager::Instance()->soundOff()) << "anything but 1 reads as on";
  }
  std::filesystem::remove_all(dataDir);
}

TEST(ManagerClips, ADamagedClipIsOneWarningNamingItAndTheOthersLoad) {
  constexpr soundtest::ClipFile kClips[] = {{"Sounds/good.wav", 0.5f, 0.1}};
  constexpr std::pair<std::string_view, std::string_view> kRaw[] = {
      {"Sounds/broken.wav", "RIFF....WAVEfmt this is not sound"}};
  soundtest::SoundWorld world(soundtest::rootWith("damaged", kClips, kRaw));
  SoundManager& m = *SoundManager::Instance();
  EXPECT_TRUE(m.GetAudioClip("good"));
  EXPECT_EQ(m.GetAudioClip("broken"), nullptr);
  auto warnings = world.harness().log().lines(engine::LogLevel::Warning);
  // Exactly one, although the folder was loaded at set-up and the clip was then asked for by name.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("Sounds/broken"));
  EXPECT_TRUE(m.PlaySound2D("good"));
}

TEST(ManagerClips, OfTwoClipsWithOneNameTheFirstInPathOrderWinsWithAWarning) {
  constexpr soundtest::ClipFile kClips[] = {{"Sounds/a/dup.wav", 0.1f, 0.1},
                                            {"Sounds/b/dup.wav", 0.2f, 0.1}};
  soundtest::SoundWorld world(soundtest::rootWith("duplicates", kClips));
  SoundManager& m = *SoundManager::Instance();
  // The duplicate is found while the folder is loaded, so the line is already in the log when
  // Instance() returns. It is matched by its full text.
  EXPECT_EQ(world.harness().log().count(
                "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = dup"),
            1);
  ASSERT_TRUE(m.GetAudioClip("dup"));
  // Both files would answer to \"dup\", so the path, which has no extension, tells which one was
  // kept.
  EXPECT_EQ(m.GetAudioClip("dup")->path(), "Sounds/a/dup");
}

// A thousand effects of five lengths, a few started every frame in a fixed random pattern.
// Sources are reused, never destroyed: the pool ends as big as the most that played at once.
TEST(ManagerPool, TheSourcePoolStaysAtThePeakOfEffectsPlayingAtOnce) {
  soundtest::SoundWorld world;
  SoundManager& m = *SoundManager::Instance();
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (int i = 0; i < 5; ++i) {
    // Lengths run from 0.05 s to 0.25 s, or one to five frames, so sources come free at different
    // times.
    clips.push_back(constantClip("fx" + std::to_string(i), 0.05 * (i + 1), 0.01f));
  }
  // The standard fixes this generator's sequence for a given seed, so the pattern is the same on
  // every run and platform.
  std::mt19937 pattern(7);
  std::size_t peak = 0;
  int played = 0;
  while (played < 1000) {
    for (const auto& clip : clips) {
      // A clip is asked for at most once a frame, so the repeat check never drops a request and
      // each one needs a source. On average a third of the five start in a frame.
      if (played < 1000 && pattern() % 3 == 0) {
        ASSERT_TRUE(m.PlaySound2D(clip));
        ++played;
      }
    }
    // Measured after this frame's starts and before the step that lets effects end, which is when
    // the most sources are in use.
    peak = std::max(peak, m.soundSource()->usedSources().size());
    // The pool starts with three sources, so its size stays at 3 until more than three effects
    // overlap.
    EXPECT_EQ(m.soundSource()->SourceCount(), static_cast<int>(std::max<std::size_t>(peak, 3)));
    world.step();
  }
  // Ten frames are 0.5 s, twice the longest clip, so every effect has ended and given its source
  // back.
  world.step(10);
  // Makes sure the pool really had to grow, as the next check would otherwise say nothing about
  // growth.
  EXPECT_GT(peak, 3u);
  EXPECT_EQ(m.soundSource()->SourceCount(), static_cast<int>(peak));
  EXPECT_TRUE(m.soundSource()->usedSources().empty());
  EXPECT_EQ(m.soundSource()->idleSources().size(), peak);
}

}  // namespace
