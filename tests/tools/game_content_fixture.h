#pragma once
// The game's content from the build's resource store, in a test engine with every game
// component type known: the scene opened the way the player opens it, and helpers to look at
// it (every object, hidden ones too) and to tap it through the real input path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "testing/harness.h"

class GameContent : public ::testing::Test {
 protected:
  GameContent();

  engine::testing::Harness h;

  // Opens "Scenes/game" and runs its first frame; false when it could not be read.
  bool openScene();

  // Every object under `root` (or of the whole scene), shown or hidden, depth first.
  static std::vector<engine::GameObject*> objectsUnder(engine::GameObject& root);
  std::vector<engine::GameObject*> allObjects();
  engine::GameObject& object(const std::string& name);

  // Where a tap lands on the object: the centre of its rectangle (or of its collider), as a
  // screen point of the main camera.
  engine::Vec2 screenPointOf(const engine::GameObject& go);
  // A press and a release there, and the frames that handle them.
  void tapOn(const engine::GameObject& go);

  // The log's warnings and errors, one per line, for failure messages.
  std::string problemsInLog();
};
