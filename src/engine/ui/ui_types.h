#pragma once

namespace engine {

// Makes the UI component types known to scene files.
void registerUiTypes();

}  // namespace engine
