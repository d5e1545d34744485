/*
 * Searches and edits object hierarchies and orders the canvases in them. The depth functions all
 * go through GetSortedPanel, which fills a list borrowed from the pool in ascending order, so the
 * lowest canvas is at the front and the highest at the back. AddBgColliderToTarget combines the
 * rest: it looks for a mask by name, picks the lowest canvas as parent, attaches the new object
 * and stretches it. Nothing is cached between calls, so each one sees the hierarchy as it stands.
 */
#include "ui/core/ui_tools.h"

#include "engine/layers.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "objpool/list_pool.h"

#include <algorithm>

namespace Game::UI::Core {

using engine::Canvas;
using engine::GameObject;
using engine::Transform;

namespace {

// Types are compared by address while walking up the base chain, so a derived class matches its
// base but not the reverse.
bool isOfType(const engine::TypeInfo& actual, const engine::TypeInfo& wanted) {
  for (const engine::TypeInfo* t = &actual; t; t = t->base()) {
    if (t == &wanted) return true;
  }
  return false;
}

// A canvas list borrowed from the list pool for one operation, so ordering a window
// allocates no list.
class Borrowed {
 public:
  Borrowed() : list_(ListPool<Canvas*>::Pop()) {}
  // Returning the list in the destructor covers early returns too; pointers taken from the list
  // must be used or copied before the scope ends.
  ~Borrowed() { ListPool<Canvas*>::Push(std::move(list_)); }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  std::vector<Canvas*>& list() { return *list_; }

 private:
  std::shared_ptr<std::vector<Canvas*>> list_;
};

}  // namespace

engine::Component* UITools::GetOrAddComponent(GameObject* go, const engine::TypeInfo& type) {
  if (!go) return nullptr;
  for (const auto& c : go->components()) {
    // Components that are no longer alive can still be listed, so they are passed over and a new
    // one is added if no other fits.
    if (c->alive() && isOfType(c->typeInfo(), type)) return c.get();
  }
  return &go->addComponent(type);
}

Transform* UITools::FindUIRoot(GameObject* target) {
  if (!target) return nullptr;
  for (Transform* t = &target->transform(); t; t = t->parent()) {
    // The nearest canvas going upwards is enough, since it knows its own root canvas.
    if (auto* canvas = t->gameObject().getComponent<Canvas>()) {
      return &canvas->rootCanvas()->transform();
    }
  }
  return nullptr;
}

// Every level tries its direct children before descending. If the target holds A/C/X and B/X, the
// search for X returns A/C/X, because A's subtree is finished before B is entered, although B/X is
// less deep.
Transform* UITools::FindDeepChild(GameObject* target, std::string_view childName) {
  if (!target || childName.empty()) return nullptr;
  Transform& t = target->transform();
  if (Transform* direct = t.find(childName)) return direct;
  for (int i = 0; i < t.childCount(); ++i) {
    if (Transform* child = t.child(i)) {
      if (Transform* hit = FindDeepChild(&child->gameObject(), childName)) return hit;
    }
  }
  return nullptr;
}

void UITools::AddChildToTarget(Transform* target, Transform* child, bool resetPosition,
                               bool setLayerFromParent) {
  if (!target || !child) return;
  child->setParent(target, false);
  if (resetPosition) {
    child->setLocalScale({1, 1, 1});
    child->setLocalPosition({0, 0, 0});
    child->setLocalRotation(engine::Quat::identity());
  }
  if (setLayerFromParent) SetLayer(child, target->gameObject().layer());
}

void UITools::SetLayer(Transform* target, int layer) {
  if (!target) return;
  // A matching layer skips just this object's write; the children are still visited, as theirs may
  // differ.
  if (target->gameObject().layer() != layer) target->gameObject().setLayer(layer);
  for (int i = 0; i < target->childCount(); ++i) SetLayer(target->child(i), layer);
}

void UITools::SetLayer(Transform* target, std::string_view layerName) {
  if (layerName.empty()) return;
  int layer = engine::layerFromName(layerName);
  if (layer >= 0) SetLayer(target, layer);
}

void UITools::GetSortedPanel(GameObject* target, bool includeInactive,
                             std::vector<Canvas*>& panelList) {
  if (!target) return;
  target->getComponentsInChildren<Canvas>(panelList, includeInactive);
  if (panelList.empty()) return;
  std::sort(panelList.begin(), panelList.end(),
            [](const Canvas* x, const Canvas* y) { return x->sortingOrder < y->sortingOrder; });
}

GameObject* UITools::GetPanelDepthMaxMin(GameObject* target, bool isMax, bool includeInactive) {
  Borrowed b;
  GetSortedPanel(target, includeInactive, b.list());
  if (b.list().empty()) return nullptr;
  return &(isMax ? b.list().back() : b.list().front())->gameObject();
}

// Gaps between the old orders are closed: canvases at 3, 7 and 12 with minDepth 100 become 100,
// 101 and 102. Canvases that shared an order get different ones, in no fixed sequence.
void UITools::SetTargetMinPanelDepth(GameObject* target, int minDepth) {
  Borrowed b;
  GetSortedPanel(target, true, b.list());
  for (std::size_t i = 0; i < b.list().size(); ++i) {
    b.list()[i]->sortingOrder = minDepth + static_cast<int>(i);
  }
}

int UITools::GetTargetMaxPanelDepth(GameObject* obj, bool includeInactive) {
  Borrowed b;
  GetSortedPanel(obj, includeInactive, b.list());
  return b.list().empty() ? -1 : b.list().back()->sortingOrder;
}

void UITools::FillInCanvas(engine::RectTransform* t) {
  if (!t) return;
  using Edge = engine::RectTransform::Edge;
  // The zero insets and sizes come first, so that once the anchors span the parent no margin is
  // left over.
  t->setInsetAndSizeFromParentEdge(Edge::Left, 0, 0);
  t->setInsetAndSizeFromParentEdge(Edge::Top, 0, 0);
  t->setAnchorMin({0, 0});
  t->setAnchorMax({1, 1});
  // The engine's rectangles keep their local position when the anchors change; the offsets
  // are zero against the new anchors.
  t->setAnchoredPosition({0, 0});
}

GameObject* UITools::AddBgColliderToTarget(GameObject* target, bool isTransparent, bool& isNew,
                                           float alpha) {
  isNew = false;
  if (!target || !target->scene()) return nullptr;
  // An existing mask is returned untouched: isTransparent and alpha affect only a newly made one.
  if (Transform* existing = FindDeepChild(target, "_WindowBg")) return &existing->gameObject();
  // Inactive canvases are considered as well; a target without a canvas becomes the parent itself.
  GameObject* parent = GetPanelDepthMaxMin(target, false, true);
  if (!parent) parent = target;
  GameObject& mask = target->scene()->createObject("_WindowBg");
  auto& rect = mask.addComponent<engine::RectTransform>();
  // Parenting has to precede FillInCanvas, whose insets are measured from the parent's edges.
  AddChildToTarget(&parent->transform(), &mask.transform(), true, true);
  // As first child the mask stays behind the window's content and gets just the clicks that
  // content leaves free.
  mask.transform().setAsFirstSibling();
  auto& image = mask.addComponent<engine::Image>();
  image.color = {0, 0, 0, isTransparent ? 0.0f : alpha};
  // Set for a transparent mask too, so an invisible background still catches clicks.
  image.raycastTarget = true;
  FillInCanvas(&rect);
  isNew = true;
  return &mask;
}

}  // namespace Game::UI::Core
