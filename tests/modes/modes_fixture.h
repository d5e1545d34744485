#pragma once
// A small game screen for the puzzle modes: the game manager with the panels its run flow
// touches, the clocks, the save and analytics components, on the engine harness, with a
// temporary resource folder that tests fill with tiny templates and pictures.

#include "engine/engine.h"
#include "game/flow/game_manager.h"
#include "game/flow/save.h"
#include "game/flow/timer.h"
#include "sdk/analytics/parameter.h"
#include "testing/harness.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ModesFixture {
 public:
  ModesFixture();
  ~ModesFixture();
  ModesFixture(const ModesFixture&) = delete;
  ModesFixture& operator=(const ModesFixture&) = delete;

  // Resource files, visible to the store at once.
  void write(const std::string& relativePath, std::string_view content);
  // One tiny PNG per name under the folder.
  void writePictures(const std::string& folder, const std::vector<std::string>& names);
  // "Prefab/不同类别1": a tappable tile or answer button, its picture on child 0.
  void writeTileTemplate();
  // "Prefab/不同类别": a scattered picture, its image on itself.
  void writeScatteredTemplate();
  // A 200 x 200 card whose face "正面" (child 0, hidden) and back "背面" are UI images.
  void writeCardTemplate(const std::string& path, const std::string& cardType);
  // "Prefab/圈" and "Prefab/叉".
  void writeMarkTemplates();
  // A picture-difference level: a "Wrong" picture filling the screen and `pairs` differences,
  // pair i at x = 200 + 300 i, the upper half at y = 1400 and the lower at y = 500; each
  // "Right" spot has two hidden find marks. Nested levels list groups holding the spots.
  void writeLevel(const std::string& path, int pairs, bool nested = false);

  // A new object at the top level or under `parent`.
  engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr);
  // "Canvas", a root canvas covering the design screen.
  engine::GameObject& canvas();
  // The main camera that maps the world 1:1 onto the design screen.
  void mainCamera();
  // Adds a mode component to the object named "GameManager" and runs its first frame.
  template <typename Mode>
  Mode& addMode() {
    auto& mode = gmObject->addComponent<Mode>();
    h.step();
    return mode;
  }

  // The live children of an object, in sibling order.
  static std::vector<engine::GameObject*> children(const engine::GameObject& parent);
  // The name of the sprite on the image of `object` or of its child `child`.
  static std::string pictureOn(const engine::GameObject& object, int child = -1);
  // Error lines that mention `text`.
  int errorsMentioning(std::string_view text);
  std::vector<sdk::analytics::LoggedEvent> events() const;

  // Starts a timed run with the picture in play and time to spare.
  void startTimedRun(int wincount);

  std::filesystem::path resourceRoot;
  engine::testing::Harness h;
  engine::GameObject* gmObject = nullptr;
  GameManager* gm = nullptr;
  Timer* timer = nullptr;
  Save* save = nullptr;
};
