/*
 * Forwards the path to the ResourceManager singleton, fixing the asset type to engine::Template.
 */
#include "ui/core/ui_template_loader.h"

#include "resources/resource_manager.h"

namespace Game::UI::Core {

std::shared_ptr<const engine::Template> LoadUITemplate(std::string_view path) {
  return ResourceManager::Instance()->Load<engine::Template>(path);
}

}  // namespace Game::UI::Core
