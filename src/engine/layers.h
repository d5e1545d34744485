#pragma once
// Layers: every scene object is on one of 32 numbered layers (0 by default). The engine names
// the layers it knows; "UI" is the layer of the framework's windows and their roots.

#include <string>
#include <string_view>

namespace engine {

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kUiLayer = 5;

// The number of a named layer, or -1 for a name no layer has.
int layerFromName(std::string_view name);
// The name of a layer, or "" for an unnamed or out-of-range number.
std::string layerName(int layer);

}  // namespace engine
