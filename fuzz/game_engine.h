#pragma once
// One engine for the whole fuzzing process, with every game type registered, an empty
// resource store and its data folder in the scratch folder.

#include "engine/engine.h"
#include "game/game_types.h"

#include "fuzz_support.h"

namespace fuzz {

inline engine::Engine& gameEngine() {
  static engine::Engine* instance = [] {
    engine::Engine::Options options;
    options.resourceRoots = {scratchFolder() / "resources"};
    options.dataDir = scratchFolder() / "data";
    auto* e = new engine::Engine(std::move(options));
    registerGameTypes();
    return e;
  }();
  return *instance;
}

}  // namespace fuzz
