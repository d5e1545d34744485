/*
 * Runs the UI's share of a frame: places canvases and grids, passes input to the current module,
 * finds the graphic under a point and fills the draw list. Hit testing and drawing share one
 * cached order, walked from the top down for hits and from the bottom up for drawing. Canvases,
 * grids and modules are held as plain pointers, so each has to be removed before it is destroyed.
 */
#include "engine/ui/ui_system.h"

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/raycast.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_input_module.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

// Whether p lies in the convex quad (corners in order, either winding).
bool insideQuad(const Vec2 q[4], Vec2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    // A point on an edge's line takes no side, so points on the border count as inside.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

// Twice the signed area: positive for corners going round anticlockwise on the screen, the
// way a graphic's corners go when it faces the viewer.
float signedArea(const Vec2 q[4]) {
  float sum = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    // The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2; the reverse order gives
    // -2.
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Whether a collider stands between the camera the canvas is drawn through and the graphic.
bool blockedByObjects(const GraphicRaycaster& raycaster, Canvas& root, Vec2 point, float depth) {
  using Blocking = GraphicRaycaster::BlockingObjects;
  if (raycaster.blockingObjects != Blocking::ThreeD && raycaster.blockingObjects != Blocking::All) {
    return false;
  }
  Camera* camera = root.drawingCamera();
  // With no camera there is no ray to cast, so nothing blocks.
  if (!camera) return false;
  physics::RaycastHit hit;
  return physics::raycast(camera->screenPointToRay(point), hit) && hit.distance < depth;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

PointerInputModule& UiSystem::inputModule() {
  if (!modules_.empty()) return *modules_.back();
  // Made on the first call that finds no registered module, then kept for later ones.
  if (!fallbackModuleHost_) {
    fallbackModuleHost_ = GameObject::createDetached(nullptr, "EventSystem");
    fallbackModuleHost_->addComponent<PointerInputModule>();
  }
  return *fallbackModuleHost_->getComponent<PointerInputModule>();
}

void UiSystem::add(PointerInputModule& module) {
  modules_.push_back(&module);
}
void UiSystem::remove(PointerInputModule& module) {
  std::erase(modules_, &module);
}

void UiSystem::add(Canvas& canvas) {
  canvases_.push_back(&canvas);
  // The cached order was built from the old list of canvases.
  drawOrder_.invalidate();
}
void UiSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  drawOrder_.invalidate();
}
void UiSystem::add(GridLayoutGroup& grid) {
  grids_.push_back(&grid);
}
void UiSystem::remove(GridLayoutGroup& grid) {
  std::erase(grids_, &grid);
}

const std::vector<Graphic*>& UiSystem::graphicsInDrawOrder(Scene& scene) {
  return drawOrder_.graphics(canvases_, scene.hierarchyVersion());
}

std::uint64_t UiSystem::drawOrderGeneration(Scene& scene) {
  // Brings the order up to date first, so that the number returned covers changes made since the
  // last use.
  graphicsInDrawOrder(scene);
  return drawOrder_.generation();
}

GameObject* UiSystem::raycast(Scene& scene, Vec2 point) {
  const auto& graphics = graphicsInDrawOrder(scene);
  const auto& placements = drawOrder_.placements();
  // Topmost first. The test comes before the decrement, so an unsigned index ends cleanly at 0 and
  // an empty list is never entered.
  for (std::size_t i = graphics.size(); i-- > 0;) {
    Graphic* g = graphics[i];
    if (!g->raycastTarget) continue;
    // Placements run parallel to the graphics: the same index gives a graphic's root canvas and
    // hit-tester. A null hit-tester skips the filters below, and the graphic can still be hit.
    GraphicRaycaster* raycaster = placements[i].raycaster;
    if (raycaster && !raycaster->isActiveAndEnabled()) continue;
    auto* rt = g->getComponent<RectTransform>();
    if (!rt) continue;
    Vec3 world[4];
    rt->worldCorners(world);
    Vec2 quad[4];
    float depth = 0;
    for (int c = 0; c < 4; ++c) {
      Vec3 screen = placements[i].root->worldToScreenPoint(world[c]);
      quad[c] = screen.xy();
      // Ends as the mean depth of the four corners, which blockedByObjects() compares with the
      // collider's distance.
      depth += screen.z / 4;
    }
    if (raycaster && raycaster->ignoreReversedGraphics && signedArea(quad) < 0) continue;
    if (!insideQuad(quad, point)) continue;
    // A blocked graphic does not end the search; one drawn beneath it may still be hit.
    if (raycaster && blockedByObjects(*raycaster, *placements[i].root, point, depth)) continue;
    return &g->gameObject();
  }
  return nullptr;
}

// Canvases go first, so that grids are laid out with their canvases already in place. Indexing
// stays valid even if a call here makes one of the lists grow.
void UiSystem::applyLayouts(Scene&) {
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    if (canvases_[i]->worldCamera) canvases_[i]->placeOnScreen();
  }
  for (std::size_t i = 0; i < grids_.size(); ++i) grids_[i]->layout();
}

void UiSystem::processInput(Scene& scene, const Input& input) {
  // Hit tests read world corners, so the layouts have to be current before the module runs.
  applyLayouts(scene);
  inputModule().process(input);
}

void UiSystem::buildDrawList(Scene& scene, DrawList& list) {
  applyLayouts(scene);
  list.items.clear();
  list.comingTextures.clear();
  list.clearColor = {0.08f, 0.09f, 0.12f, 1};
  const auto& graphics = graphicsInDrawOrder(scene);
  const auto& placements = drawOrder_.placements();
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    Graphic* g = graphics[i];
    // Set before draw(), so the graphic can tell which root canvas it is being drawn for.
    g->drawingRoot_ = placements[i].root;
    try {
      g->draw(list);
    } catch (const std::exception& e) {
      log::errorf("{} on \"{}\" could not be drawn: {}", g->typeInfo().name(), g->name(), e.what());
    }
  }
}

}  // namespace engine
