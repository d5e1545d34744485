/*
 * Ties a resource path to a window class while the attribute lives: construction registers the
 * object under the class's TypeInfo address, destruction removes it.
 */
#include "ui/ui_res_path_attribute.h"

namespace Game::UI {

UIResPathAttribute::UIResPathAttribute(const engine::TypeInfo& windowClass,
                                       std::string resourcePath)
    : class_(windowClass), path_(std::move(resourcePath)) {
  Core::UIAttributeTools::registry<UIResPathAttribute>()[&class_] = this;
}

UIResPathAttribute::~UIResPathAttribute() {
  auto& byClass = Core::UIAttributeTools::registry<UIResPathAttribute>();
  // A later attribute for the same class overwrites the entry, which the earlier one's destructor
  // must then leave alone.
  if (auto it = byClass.find(&class_); it != byClass.end() && it->second == this) byClass.erase(it);
}

}  // namespace Game::UI
