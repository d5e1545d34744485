#pragma once
// Operations on scene objects for the window framework: get-or-add of components, a deep
// search for a child by name, parenting, layers over a hierarchy, the canvases' sorting orders
// and a window's background mask. Every operation does nothing (or gives nothing) for absent
// inputs.

#include "engine/game_object.h"
#include "engine/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_extension.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game::UI::Core {

class UITools {
 public:
  // The component of that class (or a class derived from it) on the object, added when
  // there is none; nullptr for an absent object.
  static engine::Component* GetOrAddComponent(engine::GameObject* go, const engine::TypeInfo& type);
  template <typename T>
  static T* GetOrAddComponent(engine::GameObject* go) {
    return UIExtension::GetOrAddComponent<T>(go);
  }

  // The transform of the root canvas above `target` (or at it).
  static engine::Transform* FindUIRoot(engine::GameObject* target);

  // A descendant named `childName` (or at that '/'-separated path): a direct child first,
  // then each child's subtree in child order, depth first. Inactive objects count.
  static engine::Transform* FindDeepChild(engine::GameObject* target, std::string_view childName);
  template <typename T>
  static T* FindDeepChild(engine::GameObject* target, std::string_view childName) {
    engine::Transform* found = FindDeepChild(target, childName);
    return found ? found->gameObject().getComponent<T>() : nullptr;
  }

  // Parents `child` under `target` keeping its local values; optionally resets them, and
  // optionally gives the child's hierarchy the target's layer.
  static void AddChildToTarget(engine::Transform* target, engine::Transform* child,
                               bool resetPosition = false, bool setLayerFromParent = false);

  static void SetLayer(engine::Transform* target, int layer);
  // A name no layer has changes nothing.
  static void SetLayer(engine::Transform* target, std::string_view layerName);

  // The canvases on `target` and below, ascending by sorting order (equal orders in no
  // defined order). `panelList` is left alone for an absent target.
  static void GetSortedPanel(engine::GameObject* target, bool includeInactive,
                             std::vector<engine::Canvas*>& panelList);
  // The object of the highest (isMax) or lowest canvas, or nullptr.
  static engine::GameObject* GetPanelDepthMaxMin(engine::GameObject* target, bool isMax,
                                                 bool includeInactive = true);
  // Gives the canvases, inactive ones included, the orders minDepth, minDepth + 1, ... in
  // their present order.
  static void SetTargetMinPanelDepth(engine::GameObject* target, int minDepth);
  // -1 when there is no canvas.
  static int GetTargetMaxPanelDepth(engine::GameObject* obj, bool includeInactive);

  // Stretches the rectangle over its parent's exactly.
  static void FillInCanvas(engine::RectTransform* t);

  // The window's background mask "_WindowBg": found when there is one (isNew false), or made
  // as the first child of the window's lowest canvas, a black image (fully transparent when
  // isTransparent) stretched over it, taking the clicks on the window's free area.
  static engine::GameObject* AddBgColliderToTarget(engine::GameObject* target, bool isTransparent,
                                                   bool& isNew, float alpha);
};

}  // namespace Game::UI::Core
