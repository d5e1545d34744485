// The scene file reader, with every game component type known. Each input's objects are
// destroyed before the next one.

#include "engine/scene_file.h"
#include "engine/scene.h"

#include "game_engine.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& e = fuzz::gameEngine();
  engine::loadSceneText(e.scene(), fuzz::textOf(data, size), "fuzz.json");
  std::vector<engine::GameObject*> roots;
  for (const auto& root : e.scene().roots()) roots.push_back(root.get());
  for (auto* root : roots) e.scene().destroyNow(*root);
  return 0;
}
