/*
 * Sets up a test engine over the built content and gives tests a way to open the game scene, walk
 * its objects and tap them. The constructor registers the game's component types, which has to
 * happen before openScene reads a scene that uses them. Lookups by name go through the full object
 * walk, and taps go from an object to a world point, then through the main camera to the screen.
 */
#include "game_content_fixture.h"

#include <functional>

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/platform.h"
#include "engine/scene_file.h"
#include "engine/ui/rect_transform.h"
#include "game/game_types.h"

namespace {

// Everything the tools made, before the build packs part of it into bundles.
engine::testing::Harness::Options buildResources() {
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_ASSETS_DIR "/content"};
  return o;
}

}  // namespace

GameContent::GameContent() : h(buildResources()) {
  engine::platform::setStreamingAssetsPath(PICPUZZLE_BUILD_ASSETS_DIR "/streaming");
  registerGameTypes();
}

bool GameContent::openScene() {
  if (!engine::loadScene(h.scene(), "Scenes/game")) return false;
  h.step();
  return true;
}

std::vector<engine::GameObject*> GameContent::objectsUnder(engine::GameObject& root) {
  std::vector<engine::GameObject*> out;
  std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
    out.push_back(&go);
    for (int i = 0; i < go.transform().childCount(); ++i) {
      // The walk follows transforms and does not ask whether an object is active, which is how
      // hidden ones get in.
      if (engine::Transform* child = go.transform().child(i)) visit(child->gameObject());
    }
  };
  visit(root);
  return out;
}

std::vector<engine::GameObject*> GameContent::allObjects() {
  std::vector<engine::GameObject*> out;
  for (const auto& root : h.scene().roots()) {
    auto under = objectsUnder(*root);
    out.insert(out.end(), under.begin(), under.end());
  }
  return out;
}

engine::GameObject& GameContent::object(const std::string& name) {
  for (engine::GameObject* go : allObjects()) {
    // With duplicate names the first in depth-first order wins.
    if (go->name() == name) return *go;
  }
  ADD_FAILURE() << "the scene has no object named \"" << name << "\"";
  // ADD_FAILURE only records the failure, and a reference cannot be empty, so the throw ends the
  // test here.
  throw std::runtime_error("missing object " + name);
}

engine::Vec2 GameContent::screenPointOf(const engine::GameObject& go) {
  engine::Vec3 world = go.transform().position();
  if (auto* rt = go.getComponent<engine::RectTransform>()) {
    engine::Vec3 c[4];
    rt->worldCorners(c);
    // Corners 0 and 2 are opposite, so their mean is the centre wherever the pivot lies: (0, 0)
    // and (100, 40) give (50, 20).
    world = (c[0] + c[2]) * 0.5f;
  } else if (auto* box = go.getComponent<engine::BoxCollider>()) {
    world = go.transform().transformPoint(box->center);
  }
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->worldToScreenPoint(world).xy() : world.xy();
}

void GameContent::tapOn(const engine::GameObject& go) {
  h.tap(screenPointOf(go));
  h.step();
}

std::string GameContent::problemsInLog() {
  std::string out;
  for (const auto& e : h.log().entries()) {
    if (e.level != engine::LogLevel::Info) {
      out += std::string(engine::toString(e.level)) + ": " + e.message + "\n";
    }
  }
  return out;
}
