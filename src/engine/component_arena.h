#pragma once
// Memory for components. Components of one size class are carved from shared blocks, so the
// per-frame loop walks densely packed components instead of objects scattered between scene
// objects, strings and handles. Main thread only, like everything that makes components.

#include <cstddef>

namespace engine::detail {

void* allocateComponent(std::size_t size);
void freeComponent(void* p, std::size_t size) noexcept;

}  // namespace engine::detail
