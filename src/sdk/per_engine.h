#pragma once
// SDK state that lives as long as the engine it serves. The SDKs need the engine's clock, its
// random source and its scene, and their subscribers are components of that engine's scene, so
// their state is made on first use under the running engine and owned by that engine: a
// system of its Input stage holds it (and calls its frame(), when it has one, every frame), and
// it goes away with the engine. A later engine (the next test) starts from fresh state.
//
// Main thread only.

#include "engine/engine.h"

#include <memory>
#include <vector>

namespace sdk {

template <typename State>
class PerEngine {
 public:
  // The running engine's state, made on first use.
  State& get() {
    engine::Engine& engine = engine::Engine::current();
    // A state gone with its engine frees the address for a later engine.
    std::erase_if(bound_, [](const Binding& b) { return b.state.expired(); });
    for (const Binding& b : bound_) {
      if (b.engine == &engine) return *b.state.lock();
    }
    auto made = std::make_shared<State>(engine);
    engine.addSystem(engine::Stage::Input, [made] {
      if constexpr (requires { made->frame(); }) made->frame();
    });
    bound_.push_back({&engine, made});
    return *made;
  }

 private:
  struct Binding {
    const engine::Engine* engine;
    std::weak_ptr<State> state;
  };
  std::vector<Binding> bound_;
};

}  // namespace sdk
