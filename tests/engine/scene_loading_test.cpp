/*
 * Checks how one scene takes the place of another, by a direct load or by an asynchronous request
 * that a routine waits for. The fixture writes small scene files to a temporary folder and starts
 * each case in the one holding "Old" and "OldChild". A case asks the loader for another scene and
 * then steps the harness, because the old objects go only when the frame runs. Results are read
 * from the shared journal, the scene and the log. Persistent objects must come through with their
 * children, routines and delayed calls, and a scene that can't be read must leave the current one
 * standing.
 */
#include "engine/engine.h"
#include "engine/scene_file.h"
#include "engine/scene_loader.h"
#include "engine/type_builder.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

using enginetest::journal;
using enginetest::Recorder;
namespace fs = std::filesystem;

// Notes at creation whether the persistent "Keeper" is already there.
class KeeperFinder : public engine::Component {
  ENGINE_COMPONENT(KeeperFinder)

 protected:
  void onCreate() override {
    // Looking from onCreate tests the order of the swap: persistent objects must already be
    // findable in the scene while the new objects are being created, not only afterwards.
    bool found = gameObject().scene()->find("Keeper") != nullptr;
    journal().push_back(name() + (found ? ".foundKeeper" : ".noKeeper"));
  }
};

ENGINE_DESCRIBE(KeeperFinder) {}

// Runs without end, adding one when started and one in each later frame. The counter is held by
// reference, so it must outlive the last step of the routine.
engine::Routine countFrames(int& frames) {
  for (;;) {
    ++frames;
    co_yield engine::nextFrame();
  }
}

fs::path writeScenes() {
  // One folder per process: ctest runs the cases of this suite side by side.
  auto root = fs::path(::testing::TempDir()) / ("scene-loading-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left by an earlier run could bear the same name.
  fs::remove_all(root);
  fs::create_directories(root / "Scenes");
  auto write = [&](const char* name, std::string_view text) {
    std::ofstream(root / "Scenes" / name, std::ios::binary) << text;
  };
  write("first.json", R"({"objects": [{"name": "Old", "components": [
      {"type": "Recorder", "fields": {"label": "old"}}],
      "children": [{"name": "OldChild"}]}]})");
  write("second.json", R"({"objects": [{"name": "Second", "components": [
      {"type": "KeeperFinder"}, {"type": "Recorder", "fields": {"label": "second"}}]}]})");
  write("third.json", R"({"objects": [{"name": "Third", "components": [
      {"type": "KeeperFinder"}]}]})");
  // These two fail in different ways: the first isn't JSON, the second is valid JSON without the
  // "objects" list.
  write("broken.json", R"({"objects": [{"name": }]})");
  write("shapeless.json", R"({"things": []})");
  return root;
}

class SceneLoading : public ::testing::Test {
 protected:
  // Scene files name components by type, so the types have to be registered before the first scene
  // is read.
  static void SetUpTestSuite() {
    enginetest::registerTestTypes();
    engine::types().add<KeeperFinder>();
  }
  void SetUp() override {
    journal().clear();
    ASSERT_TRUE(engine::loadScene(h.scene(), "Scenes/first"));
  }
  void TearDown() override { fs::remove_all(root_); }
  static engine::testing::Harness::Options options(const fs::path& root) {
    engine::testing::Harness::Options o;
    o.resourceRoots = {root};
    return o;
  }
  bool has(std::string_view entry) const {
    return std::find(journal().begin(), journal().end(), entry) != journal().end();
  }

  // Must be declared before the harness: members are initialised in order of declaration, and the
  // harness options read this path.
  fs::path root_ = writeScenes();
  engine::testing::Harness h{options(root_)};
  engine::SceneLoader& loader() { return h.engine().sceneLoader(); }
};

TEST_F(SceneLoading, APersistentObjectSurvivesTwoLoadsWithItsRoutineAndDelayedCall) {
  auto& keeper = h.scene().createObject("Keeper");
  h.scene().createObject("KeeperChild", &keeper.transform());
  keeper.setPersistent(true);
  auto& kept = keeper.addComponent<Recorder>();
  kept.label = "keep";
  int frames = 0;
  kept.startRoutine(countFrames(frames));
  kept.invoke("Ping", 0.5f);
  engine::Ref<engine::GameObject> old = h.find("Old");
  // Drops what was noted during setup, so the entries found below come from the two loads.
  journal().clear();

  ASSERT_TRUE(loader().load("Scenes/second"));
  EXPECT_TRUE(old) << "the old scene lasts until the end of the frame";
  h.step();
  EXPECT_FALSE(old);
  EXPECT_EQ(h.find("OldChild"), nullptr);
  EXPECT_TRUE(has("old.disable"));
  EXPECT_TRUE(has("old.destroy"));
  EXPECT_TRUE(has("Second.foundKeeper")) << "the new scene's objects find the persistent one";
  EXPECT_TRUE(has("second.create"));

  ASSERT_TRUE(loader().load("Scenes/third"));
  h.step();
  EXPECT_EQ(h.find("Second"), nullptr);
  EXPECT_TRUE(has("second.destroy"));
  EXPECT_TRUE(has("Third.foundKeeper"));
  // Neither hook may have run in either load: the object stays enabled throughout, rather than
  // being taken out and put back.
  EXPECT_FALSE(has("keep.disable") || has("keep.destroy"));
  ASSERT_NE(h.find("Keeper/KeeperChild"), nullptr) << "children of a persistent object stay";

  int before = frames;
  h.step(3);
  EXPECT_EQ(frames, before + 3) << "the routine kept running";
  // Five frames of 1/60 s have passed since the call was scheduled, about 0.08 s of its 0.5 s.
  EXPECT_FALSE(has("keep.Ping"));
  h.stepSeconds(0.5);
  EXPECT_TRUE(has("keep.Ping")) << "the delayed call survived both loads";
}

TEST_F(SceneLoading, APersistentObjectUnderAPassingParentMovesToTheTopLevel) {
  auto& old = *h.find("Old");
  old.transform().setPosition({5, 6, 0});
  auto& child = *h.find("OldChild");
  child.transform().setLocalPosition({1, 0, 0});
  child.setPersistent(true);
  engine::Ref<engine::GameObject> kept = &child;
  ASSERT_TRUE(loader().load("Scenes/second"));
  h.step();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->transform().parent(), nullptr);
  // The child's world position, (5, 6, 0) + (1, 0, 0), must be kept when it loses its parent;
  // keeping the local one would move it to (1, 0, 0).
  EXPECT_EQ(kept->transform().position(), (engine::Vec3{6, 6, 0}));
  EXPECT_EQ(h.find("Old"), nullptr);
}

struct Loading : engine::Component {
  ENGINE_COMPONENT(Loading)

 public:
  bool sawSecond = false;
  bool succeeded = false;
  engine::Routine run(std::string path) {
    auto request = engine().sceneLoader().loadAsync(path);
    // The request says whether it succeeded only once it is done, so the result and the new scene
    // are looked at after this wait.
    co_yield engine::waitFor(request);
    succeeded = request->succeeded();
    sawSecond = gameObject().scene()->find("Second") != nullptr;
  }
};

ENGINE_DESCRIBE(Loading) {}

TEST_F(SceneLoading, ARoutineWaitsForAnAsynchronousLoad) {
  auto& host = h.scene().createObject("Keeper");
  // A routine ends with its host, so the host has to outlast the scene that the load replaces.
  host.setPersistent(true);
  auto& loading = host.addComponent<Loading>();
  loading.startRoutine(loading.run("Scenes/second"));
  EXPECT_NE(h.find("Old"), nullptr);
  h.step();
  EXPECT_EQ(h.find("Old"), nullptr);
  EXPECT_FALSE(loading.succeeded) << "the routine resumes in the frame after the load";
  h.step();
  EXPECT_TRUE(loading.succeeded);
  EXPECT_TRUE(loading.sawSecond);
}

TEST_F(SceneLoading, ASceneThatCannotBeReadIsOneErrorAndTheCurrentSceneStays) {
  for (std::string path : {"Scenes/absent", "Scenes/broken", "Scenes/shapeless"}) {
    SCOPED_TRACE(path);
    for (bool async : {false, true}) {
      h.log().clear();
      std::shared_ptr<engine::SceneLoadRequest> request;
      if (async) {
        request = loader().loadAsync(path);
      } else {
        EXPECT_FALSE(loader().load(path));
      }
      // The asynchronous request is carried out in a frame, so its error appears only after this
      // step. For the direct load the step shows that no second error follows.
      h.step();
      auto errors = h.log().lines(engine::LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
      EXPECT_NE(h.find("Old"), nullptr);
      if (request) {
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
      }
    }
  }
}

TEST_F(SceneLoading, HiddenObjectsKeepTheirFlagInClones) {
  auto& manager = h.scene().createObject("[Manager]");
  EXPECT_FALSE(manager.hiddenInHierarchy());
  manager.setHiddenInHierarchy(true);
  // The flag belongs to the object's copied state; setting it must not make the object persistent
  // as well.
  EXPECT_TRUE(h.scene().instantiate(manager).hiddenInHierarchy());
  EXPECT_FALSE(manager.persistent());
}

}  // namespace
