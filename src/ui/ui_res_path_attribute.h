#pragma once
// Names the resource path of a window class's object template. One per class, as a static
// object beside the class's description:
//   static const Game::UI::UIResPathAttribute kResPath(SettingsWindow::staticType(),
//                                                      "UIPrefabs/SettingsWindow");

#include "engine/type_info.h"
#include "ui/core/ui_attribute_tools.h"

#include <string>

namespace Game::UI {

class UIResPathAttribute : public Core::UIAttributeTools::IPathAttribute {
 public:
  UIResPathAttribute(const engine::TypeInfo& windowClass, std::string resourcePath);
  ~UIResPathAttribute() override;
  UIResPathAttribute(const UIResPathAttribute&) = delete;
  UIResPathAttribute& operator=(const UIResPathAttribute&) = delete;

  const std::string& path() const override { return path_; }

 private:
  const engine::TypeInfo& class_;
  std::string path_;
};

}  // namespace Game::UI
