// The framework's own objects across scene loads: the routine controller and the main-thread
// queue keep their work while the scenes around them are replaced.

#include "core/coroutine_controller.h"
#include "core/loop/main_loop.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Game::CoroutineController;
using Game::Loop::MainLoop;

// The count rises before the first yield, so starting the routine already counts one and each
// later frame it is stepped in adds one more. The coroutine keeps its own copy of the shared
// pointer, so the counter lives as long as the routine.
engine::Routine countFrames(std::shared_ptr<int> frames) {
  for (;;) {
    ++*frames;
    co_yield engine::nextFrame();
  }
}

class FrameworkAcrossSceneLoads : public ::testing::Test {
 protected:
  ~FrameworkAcrossSceneLoads() override { fs::remove_all(root_); }

  static fs::path writeScenes() {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    auto root = fs::path(::testing::TempDir()) / ("core-scenes-" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "menu.json") << R"({"objects": [{"name": "Menu"}]})";
    std::ofstream(root / "Scenes" / "board.json") << R"({"objects": [{"name": "Board"}]})";
    return root;
  }
  static engine::testing::Harness::Options options(const fs::path& root) {
    engine::testing::Harness::Options o;
    o.resourceRoots = {root};
    return o;
  }
  // Must stay declared before the harness: members are initialised in declaration order, and the
  // harness options need the directory with both scene files already written.
  fs::path root_ = writeScenes();
  engine::testing::Harness h{options(root_)};
};

TEST_F(FrameworkAcrossSceneLoads, RoutinesDelayedActionsAndTheQueueSurviveTwoLoads) {
  auto* controller = CoroutineController::Instance();
  MainLoop* loop = MainLoop::instance();
  for (engine::GameObject* go : {&controller->gameObject(), &loop->gameObject()}) {
    EXPECT_TRUE(go->persistent()) << go->name();
    EXPECT_TRUE(go->hiddenInHierarchy()) << go->name();
  }

  auto frames = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(countFrames(frames));
  int finished = 0;
  info->onFinished().add([&] { ++finished; });
  info->Start();
  bool delayed = false;
  controller->DelayDoAction(0.5f, [&] { delayed = true; });

  ASSERT_TRUE(h.engine().sceneLoader().load("Scenes/menu"));
  h.step();
  ASSERT_NE(h.find("Menu"), nullptr);
  ASSERT_TRUE(h.engine().sceneLoader().load("Scenes/board"));
  h.step();
  ASSERT_NE(h.find("Board"), nullptr);
  EXPECT_EQ(h.find("Menu"), nullptr);

  EXPECT_EQ(CoroutineController::Instance(), controller) << "not made again";
  EXPECT_EQ(MainLoop::instance(), loop);
  // Start makes it 1, the frame after the menu load 2, the frame after the board load 3. A routine
  // lost in a load would stop short, and one started again would run ahead.
  EXPECT_EQ(*frames, 3) << "one step at the start and one in each frame";
  h.stepSeconds(0.5);
  EXPECT_TRUE(delayed);

  // The queue still brings work from another thread to this one.
  std::thread::id ranOn;
  // Joining first means the action is already queued when the next frame runs. Had it run inside
  // the dispatch call, the worker's id would be recorded and the comparison below would fail.
  std::thread([&] {
    MainLoop::DispatchMainQueue([&] { ranOn = std::this_thread::get_id(); });
  }).join();
  h.step();
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  // The routine never returns by itself, so only this stop can raise the finished event, and it
  // must do so once.
  info->Stop();
  h.step();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

}  // namespace
