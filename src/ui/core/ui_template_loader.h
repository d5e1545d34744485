#pragma once
// Where the window framework gets its object templates (windows, the UI root, pooled items).

#include "engine/assets.h"

#include <memory>
#include <string_view>

namespace Game::UI::Core {

// The object template at a resource path, or nullptr: through the resource manager, from an
// asset bundle when the asset config names one, else from the resource store.
std::shared_ptr<const engine::Template> LoadUITemplate(std::string_view path);

}  // namespace Game::UI::Core
