/*
 * Brings up the real game scene on the engine harness and turns a test's wishes into taps. The
 * constructor does all the loading and runs one frame; after that a test looks up a button or a
 * tagged object, taps it where it stands on the screen and steps frames until a condition holds.
 * Buttons are never called directly.
 */
#include "game_session.h"

#include "app/bundle_startup.h"
#include "app/screen_targets.h"

#include "engine/physics/box_collider.h"
#include "engine/platform.h"
#include "engine/scene_file.h"
#include "game/flow/button_control.h"
#include "game/game_types.h"
#include "sdk/analytics/analytics.h"

#include <gtest/gtest.h>

GameSession::GameSession(std::filesystem::path dataDir) {
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  o.dataDir = std::move(dataDir);
  // These statics outlive a session, so they are cleared before the new scene loads.
  ButtonControl::isclickLevel = false;
  ButtonControl::nowlevel = 0;
  h_ = std::make_unique<engine::testing::Harness>(o);
  engine::platform::setStreamingAssetsPath(PICPUZZLE_BUILD_STREAMING);
  sdk::analytics::setEventsFile(h_->dataDir() / "analytics.jsonl");
  // The types must be known before loadScene creates their components.
  registerGameTypes();
  // As the player does: the first screen's bundles open before the scene comes alive.
  app::openBundlesBeforeTheScene(h_->engine());
  EXPECT_TRUE(engine::loadScene(h_->scene(), "Scenes/game"));
  h_->step();
}

engine::Button* GameSession::button(const std::string& method, std::optional<int> arg) {
  return app::buttonBoundTo(h_->scene(), method, arg);
}

bool GameSession::press(const std::string& method, std::optional<int> arg) {
  engine::Button* b = button(method, arg);
  if (!b) return false;
  tapObject(b->gameObject());
  return true;
}

void GameSession::tapObject(engine::GameObject& object) {
  auto point = app::screenPointOf(object);
  ASSERT_TRUE(point) << object.name() << " has no place on the screen";
  h_->tap(*point);
  h_->step();
}

std::vector<engine::GameObject*> GameSession::tagged(const std::string& tag) {
  std::vector<engine::GameObject*> out;
  h_->scene().forEachActive([&](engine::GameObject& go) {
    if (go.compareTag(tag) && go.getComponent<engine::BoxCollider>()) out.push_back(&go);
  });
  return out;
}

bool GameSession::runUntil(const std::function<bool()>& done, double seconds) {
  // Unscaled: time spent paused behind an advert counts too, so a stuck advert ends the wait.
  double end = h_->engine().time().unscaledTime() + seconds;
  // The condition is tested before the first frame, so one that already holds costs no frame.
  while (!done()) {
    if (h_->engine().time().unscaledTime() >= end) return false;
    h_->step();
  }
  return true;
}
