/*
 * Checks the managers that live alongside a scene: self-creating stage singletons, per-frame
 * listeners, music and sound effects, and resource loading. Clips and asynchronously loaded assets
 * arrive in later frames, so the tests step the harness before looking for them. The sound and
 * resource tests read the game's built resources. Managers make their scene objects on demand, and
 * several checks look these up by name.
 */
#include "core/music_mgr.h"
#include "core/res_mgr.h"
#include "core/stage_singleton.h"
#include "core/update_mgr.h"
#include "engine/engine.h"
#include "engine/type_builder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class Stage : public Game::StageSingleton<Stage> {
  ENGINE_COMPONENT(Stage)
 public:
  // Static, so it outlives any one harness; the test resets it before counting.
  static inline int inits = 0;

 protected:
  void OnInit() override { ++inits; }
};

}  // namespace

ENGINE_DESCRIBE(Stage) {}

namespace {

engine::testing::Harness::Options gameResources() {
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  return o;
}

TEST(StageSingletons, MakeTheirOwnObjectOnceAndFindPlacedOnes) {
  engine::testing::Harness h;
  Stage::inits = 0;
  // This lookup must come before Instance, which would create the object and hide the difference.
  EXPECT_EQ(Stage::InstanceNotAutoCreate(), nullptr);
  Stage* made = Stage::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "[Stage]");
  EXPECT_EQ(Stage::Instance(), made);
  EXPECT_EQ(Stage::inits, 1);

  // A second one is neither registered nor initialised, and not destroyed.
  auto& second = h.scene().createObject("second").addComponent<Stage>();
  EXPECT_EQ(Stage::Instance(), made);
  EXPECT_EQ(Stage::inits, 1);

  // Destroying the duplicate clears the registration; the next call finds the survivor
  // and does not initialise it again.
  h.scene().destroy(second);
  h.step();
  EXPECT_EQ(Stage::Instance(), made);
  EXPECT_EQ(Stage::inits, 1);

  h.scene().destroy(made->gameObject());
  h.step();
  Stage* fresh = Stage::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(Stage::inits, 2) << "a new [Stage] object initialises again";
}

TEST(UpdateManager, ListenersRunEveryFrameInOrderUntilRemoved) {
  engine::testing::Harness h;
  std::vector<int> calls;
  // The returned value is kept because removal needs it to tell one listener from another.
  auto a = UpdateMgr::GetInstance()->AddUpdateListener([&] { calls.push_back(1); });
  auto b = UpdateMgr::GetInstance()->AddUpdateListener([&] { calls.push_back(2); });
  h.step(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
  UpdateMgr::GetInstance()->RemoveUpdateListener(a);
  UpdateMgr::GetInstance()->RemoveUpdateListener(a);  // absent: nothing happens
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<int>{2}));
  UpdateMgr::GetInstance()->RemoveUpdateListener(b);
  // Listeners are driven from a scene object of this name, which is still there after the last one
  // is removed.
  EXPECT_NE(h.scene().find("UpdateController"), nullptr);
}

class Music : public ::testing::Test {
 protected:
  engine::testing::Harness h{gameResources()};
  MusicMgr& music() { return *MusicMgr::GetInstance(); }
};

TEST_F(Music, TwoEffectsInOneFramePlayTogetherAndGoWhenDone) {
  engine::AudioSource* handed = nullptr;
  // The callback hands over the audio source only once its clip is loaded, so the pointer is still
  // null when this call returns.
  music().PlaySound("正确", false, [&](engine::AudioSource& s) { handed = &s; });
  music().PlaySound("错误", false, nullptr);
  EXPECT_TRUE(music().sounds().empty()) << "clips load in the background";
  h.step(2);
  ASSERT_EQ(music().sounds().size(), 2u);
  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(handed->isPlaying());
  auto* sound = h.scene().find("Sound");
  ASSERT_NE(sound, nullptr);
  // Both effects sit on one object, each with its own source, which is what lets them overlap.
  EXPECT_EQ(sound->getComponents<engine::AudioSource>().size(), 2u);
  h.stepSeconds(1.2);  // both effects are shorter than a second
  EXPECT_TRUE(music().sounds().empty());
  // Finished sources are removed, but the object that held them remains.
  EXPECT_TRUE(sound->getComponents<engine::AudioSource>().empty());
}

TEST_F(Music, ALoopingEffectStaysUntilStoppedAndStopIgnoresStrangers) {
  engine::AudioSource* loop = nullptr;
  music().PlaySound("正确", true, [&](engine::AudioSource& s) { loop = &s; });
  // Three seconds is well past the length of the clip, so only looping can have kept the source.
  h.stepSeconds(3);
  ASSERT_EQ(music().sounds().size(), 1u);
  // A source the manager did not make has to be left alone, not destroyed.
  auto& stranger = h.scene().createObject("x").addComponent<engine::AudioSource>();
  music().StopSound(stranger);
  EXPECT_TRUE(stranger.alive());
  music().StopSound(*loop);
  EXPECT_TRUE(music().sounds().empty());
}

TEST_F(Music, AVolumeSetBeforeTheMusicAppliesWhenItStarts) {
  music().PauseBKMusic();
  music().StopBKMusic();
  EXPECT_EQ(h.scene().find("BkMusic"), nullptr) << "pausing or stopping creates nothing";
  // No source exists yet, so the manager has to remember the volume until the music starts.
  music().ChangeBKValue(0.5f);
  music().PlayBkMusic("bgm");
  h.step(2);
  auto* bk = h.scene().find("BkMusic");
  ASSERT_NE(bk, nullptr);
  auto* source = bk->getComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  music().ChangeBKValue(1);
}

TEST(ResourceManager, ATemplateLoadsAsANewCloneEveryTime) {
  auto root = std::filesystem::temp_directory_path() / "picpuzzle-resmgr-test";
  std::filesystem::create_directories(root / "Prefab");
  // The temporary stream closes at the end of this statement, so the template is fully written
  // before the harness reads it.
  std::ofstream(root / "Prefab" / "mark.template.json") << R"({"object": {"name": "mark"}})";
  engine::testing::Harness::Options o = gameResources();
  // Added next to the built resources and not in their place, because the sprite loaded below
  // comes from those.
  o.resourceRoots.push_back(root);
  engine::testing::Harness h(o);
  engine::GameObject* a = ResMgr::GetInstance()->LoadTemplate("Prefab/mark");
  engine::GameObject* b = ResMgr::GetInstance()->LoadTemplate("Prefab/mark");
  ASSERT_NE(a, nullptr);
  // Each load gives a separate object, named after the template's "mark" with "(Clone)" added.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "mark(Clone)");
  std::shared_ptr<const engine::Sprite> sprite;
  bool called = false;
  // The separate flag tells a callback that never came from one that delivered a null sprite.
  ResMgr::GetInstance()->LoadAsync<engine::Sprite>("UI/star", [&](auto s) {
    called = true;
    sprite = s;
  });
  EXPECT_FALSE(called) << "never inside the call";
  h.step(2);
  EXPECT_TRUE(called);
  EXPECT_NE(sprite, nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
