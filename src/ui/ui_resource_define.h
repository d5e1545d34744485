#pragma once
// The window framework's resource constants.

#include <string>
#include <vector>

namespace Game::UI {

class UIResourceDefine {
 public:
  // Window classes name their templates through UIResPathAttribute.
  static inline bool usePathAttribute = true;
  // Root canvases on objects with one of these tags are never taken as the UI root.
  static inline std::vector<std::string> excludeTagsForUIRoot;
  static constexpr const char* uiRootPrefabPath = "UIPrefabs/UI Root";
};

}  // namespace Game::UI
