/*
 * Maps layer numbers to names and back through one table indexed by layer number.
 */
#include "engine/layers.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

}  // namespace

int layerFromName(std::string_view name) {
  // Slots past the listed names are empty, so an empty name would otherwise match one.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kNames[i] == name) return i;
  }
  return -1;
}

std::string layerName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return std::string(kNames[layer]);
}

}  // namespace engine
