#pragma once
// Class-level attributes of component classes. C++ has no attributes on classes, so a class
// registers one with a static object in its .cpp file:
//   static const Game::UI::UIResPathAttribute kPath(SettingsWindow::staticType(), "UIPrefabs/..");
// and the lookup walks the class and its registered bases.

#include "engine/type_info.h"

#include <map>
#include <optional>
#include <string>

namespace Game::UI::Core {

class UIAttributeTools {
 public:
  // An attribute that names a path.
  class IPathAttribute {
   public:
    virtual ~IPathAttribute() = default;
    virtual const std::string& path() const = 0;
  };

  // The attributes of kind TAtt, by class.
  template <typename TAtt>
  static std::map<const engine::TypeInfo*, const TAtt*>& registry() {
    static std::map<const engine::TypeInfo*, const TAtt*> byClass;
    return byClass;
  }

  // The path of the class's TAtt (its own, or its nearest base's); absent for no class or
  // when neither carries one.
  template <typename TAtt>
  static std::optional<std::string> GetResourcePathFromAttribute(const engine::TypeInfo* objType) {
    for (const engine::TypeInfo* t = objType; t; t = t->base()) {
      auto& byClass = registry<TAtt>();
      if (auto it = byClass.find(t); it != byClass.end()) {
        return static_cast<const IPathAttribute*>(it->second)->path();
      }
    }
    return std::nullopt;
  }
};

}  // namespace Game::UI::Core
