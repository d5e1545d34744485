#include "ui/core/ui_template_loader.h"

#include "engine/engine.h"
#include "engine/resources.h"

namespace Game::UI::Core {

std::shared_ptr<const engine::Template> LoadUITemplate(std::string_view path) {
  return engine::Engine::current().resources().load<engine::Template>(path);
}

}  // namespace Game::UI::Core
