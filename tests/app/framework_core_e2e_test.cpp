// The framework's core utilities inside the real game, headless, driven through its scene and
// input path.

#include "ads/ad_config.h"
#include "core/base_context_data.h"
#include "core/coroutine_controller.h"
#include "core/file_helper.h"
#include "core/json_helper.h"
#include "core/loop/main_loop.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "game_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The shipped advert configuration, as a game developer would describe it to JsonHelper.
struct ShippedAdConfig {
  std::string sdkKey, interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ShippedAdConfig, sdkKey, interstitialAdUnitId, rewardedAdUnitId,
                                   bannerAdUnitId)

// From the main menu to the timed-run panel, then its start button.
bool startRun(GameSession& game) {
  return game.press("Click_Sy") && game.press("Click_Start");
}

TEST(FrameworkCoreInTheGame, TheAnalyticsCheckComesBackThroughTheHiddenMainThreadQueue) {
  GameSession game;
  auto& h = game.harness();
  // The check runs on its own thread; frames are spaced a little so that it can finish.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!h.log().contains("OK") && std::chrono::steady_clock::now() < giveUp) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(h.log().contains("OK")) << "the analytics starter's continuation ran";
  engine::GameObject* queue = h.find("[MainLoop]");
  ASSERT_NE(queue, nullptr);
  EXPECT_TRUE(queue->persistent());
  EXPECT_TRUE(queue->hiddenInHierarchy());
  EXPECT_EQ(Game::Loop::MainLoop::instance(), queue->getComponent<Game::Loop::MainLoop>());
}

TEST(FrameworkCoreInTheGame, ControllerRoutinesKeepTheGamesTime) {
  GameSession game;
  auto* controller = Game::CoroutineController::Instance();
  ASSERT_TRUE(startRun(game));
  // The run's first picture comes 5 seconds after the start, and taps count once its hint
  // (2 seconds) is over.
  bool playingAt4 = true, playingAt8 = false;
  controller->DelayDoAction(4, [&] { playingAt4 = game.gm().isstart; });
  controller->DelayDoAction(8, [&] { playingAt8 = game.gm().isstart; });
  // A paused routine waits for the game's picture and does not see it while paused.
  int framesPlaying = 0;
  auto watch = [&]() -> engine::Routine {
    for (;;) {
      if (game.gm().isstart) ++framesPlaying;
      co_yield engine::nextFrame();
    }
  };
  auto info = Game::CoroutineController::CreateCoroutine(watch());
  info->Start();
  info->Pause();
  game.harness().stepSeconds(8.5);
  EXPECT_FALSE(playingAt4);
  EXPECT_TRUE(playingAt8);
  EXPECT_EQ(framesPlaying, 0);
  info->Unpause();
  game.harness().step(3);
  EXPECT_EQ(framesPlaying, 3);
  EXPECT_TRUE(controller->gameObject().hiddenInHierarchy());
  EXPECT_TRUE(game.harness().log().lines(engine::LogLevel::Error).empty());
}

TEST(FrameworkCoreInTheGame, TheHelpersReadWhatTheGameShips) {
  GameSession game;
  using Game::FileHelper;
  // The binary config table the game loaded its texts from, out of the resource store.
  auto table = FileHelper::ReadBytes("Config", FileHelper::LoadType::Resource);
  ASSERT_TRUE(table);
  auto loaded = game.harness().engine().resources().load<engine::TextAsset>("Config");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(
      std::equal(table->begin(), table->end(), loaded->bytes().begin(), loaded->bytes().end()));

  // The advert configuration, read the way the game reads it.
  const auto file = (engine::platform::streamingAssetsPath() / "ads_config.json").string();
  auto text = FileHelper::ReadText(file, FileHelper::LoadType::IO);
  ASSERT_TRUE(text);
  auto config = JsonUtil::JsonHelper::ToObject<ShippedAdConfig>(*text);
  ASSERT_TRUE(config);
  ASSERT_TRUE(GameAdConfig());
  EXPECT_EQ(config->sdkKey, GameAdConfig()->sdkKey);
  EXPECT_EQ(config->bannerAdUnitId, GameAdConfig()->bannerAdUnitId);

  // Written as MessagePack into the data folder and read back.
  const auto packed = (game.harness().dataDir() / "ads_config.msgpack").string();
  using Lib = JsonUtil::JsonHelper::JsonLib;
  ASSERT_TRUE(JsonUtil::JsonHelper::ToJsonFile(*config, packed, Lib::MessagePack));
  auto back = JsonUtil::JsonHelper::ToObjectWithPath<ShippedAdConfig>(packed, Lib::MessagePack);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rewardedAdUnitId, config->rewardedAdUnitId);
  EXPECT_TRUE(game.harness().log().lines(engine::LogLevel::Warning).empty());
}

TEST(FrameworkCoreInTheGame, AContextCarriesTheLevelAndTheCallbackThatStartsARun) {
  GameSession game;
  Game::BaseContextData context("run", game.save().level);
  bool started = false;
  context.AddAction("start", [&] { started = startRun(game); });
  context.Add("seconds", 5.0);

  // Whoever receives the context starts the run through it.
  EXPECT_EQ(std::any_cast<int>(context.data()), 0);
  ASSERT_TRUE(context.ContainsActionKey("start"));
  EXPECT_FALSE(game.gm().isnotct);
  context.GetAction("start")();
  ASSERT_TRUE(started);
  EXPECT_TRUE(game.gm().isnotct) << "the timed run is on";
  game.harness().stepSeconds(*std::any_cast<double>(context["seconds"]) + 2.5);
  EXPECT_TRUE(game.gm().isstart) << "its first picture is in play";
}

}  // namespace
