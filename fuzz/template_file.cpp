// The object template reader, with every game component type known; what a template refers
// to is looked up in the (empty) resource store.

#include "engine/resources.h"
#include "engine/scene_file.h"

#include "game_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Resources& store = fuzz::gameEngine().resources();
  engine::parseTemplate(
      fuzz::textOf(data, size), "fuzz.template.json", "fuzz", "fuzz",
      [&store](engine::AssetKind kind, std::string_view path) { return store.load(kind, path); });
  return 0;
}
