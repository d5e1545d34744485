// The object template reader, with every game component type known.

#include "engine/scene_file.h"

#include "game_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& e = fuzz::gameEngine();
  engine::parseTemplate(fuzz::textOf(data, size), "fuzz.template.json", "fuzz", "fuzz",
                        e.resources());
  return 0;
}
