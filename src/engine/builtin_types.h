#pragma once

namespace engine {

// Makes the engine's own component types known to scene files. The engine's constructor
// calls it; adding a type twice is harmless.
void registerBuiltinTypes();

}  // namespace engine
