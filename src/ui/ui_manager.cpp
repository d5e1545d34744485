/*
 * Supplies the scene side of the window manager. Initialisation finds or instantiates the UI root,
 * then looks for its camera, fills the table of per-type roots and last adopts windows already in
 * the hierarchy; the order matters, since adopted windows may need the canvas and the table.
 * Showing, hiding and destroying are left to the base class, which is addressed by window type,
 * while the overrides here supply parents and base depths.
 */
#include "ui/ui_manager.h"

#include "engine/layers.h"
#include "engine/platform.h"
#include "engine/type_builder.h"
#include "objpool/list_pool.h"

#include <algorithm>

namespace Game::UI {

ENGINE_DESCRIBE(UIManager) {}

void UIManager::onCreate() {
  Core::BaseUIManager<UIManager>::onCreate();
  gameObject().setPersistent(true);
}

void UIManager::onDestroy() {
  Core::BaseUIManager<UIManager>::onDestroy();
  m_WindowRootDic.clear();
}

void UIManager::OnInit() {
  // A paused game runs no per-frame hooks, yet its pause menu must still hear the back key:
  // while paused, the focus window gets its key handling in the input stage instead.
  engine::Ref<UIManager> self = this;
  // The engine may still run this system after the manager is destroyed, so it holds a Ref, which
  // then tests as empty, and not a bare this.
  engine().addSystem(engine::Stage::Input, [self] {
    if (!self || !self->engine().applicationPaused()) return;
    if (BaseWindow* focus = self->Base_GetCurrentFocusWindow()) focus->InputKeyUpdate();
  });
  InitUIRoot();
  // Stopping here leaves the root table empty: GetTargetWindowRoot then returns nullptr and
  // GetTargetWindowBaseDepth returns 1.
  if (!uiRootTrans || !m_uiRootCanvas) return;
  InitUICamera();
  InitWindowRoot();
  InitExistWindows();
  // Tested again because window code ran in InitExistWindows and may have destroyed the root.
  if (uiRootTrans) uiRootTrans->gameObject().setPersistent(true);
}

// Tries three sources in turn: an object called "UI Root", the parent of the first acceptable root
// canvas, then the prefab. Whichever wins, the root's first direct child holding a Canvas becomes
// m_uiRootCanvas, which need not be the canvas that led to the root.
void UIManager::InitUIRoot() {
  if (uiRootTrans) return;
  engine::Scene& scene = engine().scene();
  engine::GameObject* root = scene.find("UI Root");
  if (!root) {
    for (engine::Canvas* canvas : scene.findComponents<engine::Canvas>()) {
      if (!canvas->isRoot()) continue;
      const auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
      if (std::find(excluded.begin(), excluded.end(), canvas->gameObject().tag()) !=
          excluded.end()) {
        continue;
      }
      // A root canvas at the top of the scene has no UI root above it; the search goes on.
      if (engine::Transform* parent = canvas->transform().parent()) {
        root = &parent->gameObject();
        break;
      }
    }
  }
  if (!root) {
    if (auto prefab = LoadPrefab(std::string(UIResourceDefine::uiRootPrefabPath))) {
      root = &scene.instantiate(*prefab);
      // Gives the new object the name that the search at the top looks for.
      root->setName("UI Root");
    }
  }
  if (root) {
    uiRootTrans = &root->transform();
    for (int i = 0; i < root->transform().childCount(); ++i) {
      engine::Transform* child = root->transform().child(i);
      if (!child) continue;
      if (auto* canvas = child->gameObject().getComponent<engine::Canvas>()) {
        m_uiRootCanvas = canvas;
        break;
      }
    }
  }
  if (!uiRootTrans) {
    engine::log::error("UIManager : Can not find UIRoot!");
  } else if (!m_uiRootCanvas) {
    engine::log::error("UIManager : Can not find Canvas Root!");
  }
}

void UIManager::InitUICamera() {
  if (!uiRootTrans) return;
  engine::Transform& root = *uiRootTrans;
  // The parent test accepts only a direct child; a match deeper down is passed over. Without a
  // camera from it, the loop below takes the first direct child that has one.
  if (engine::Transform* named = root.find("UICamera"); named && named->parent() == &root) {
    m_uiCamera = named->gameObject().getComponent<engine::Camera>();
  }
  for (int i = 0; !m_uiCamera && i < root.childCount(); ++i) {
    if (engine::Transform* child = root.child(i)) {
      m_uiCamera = child->gameObject().getComponent<engine::Camera>();
    }
  }
}

// Only the depths are set, each from the enum value, so Popup starts at 300. The root objects wait
// for GetTargetWindowRoot.
void UIManager::InitWindowRoot() {
  for (UIWindowType type : kAllWindowTypes) {
    m_WindowRootDic[type] = WindowRootInfo{nullptr, static_cast<int>(type)};
  }
}

void UIManager::InitExistWindows() {
  if (!m_uiRootCanvas) return;
  auto windows = ListPool<BaseWindow*>::Pop();
  uiRootTrans->gameObject().getComponentsInChildren<BaseWindow>(*windows, true);
  for (BaseWindow* window : *windows) {
    // Initialising runs window code that may destroy the window, so the Ref is tested after each
    // stage before the raw pointer is used again.
    engine::Ref<BaseWindow> w = window;
    BeginInitWindow(window);
    if (!w) continue;
    EndInitWindow(window, true);
    if (w && window->gameObject().activeSelf()) ApplyWindowShowProperty(window);
  }
  ListPool<BaseWindow*>::Push(std::move(windows));
}

engine::Transform* UIManager::GetTargetWindowRoot(UIWindowType windowType) {
  auto it = m_WindowRootDic.find(windowType);
  if (it == m_WindowRootDic.end()) return nullptr;
  // A reference into the map, so the root made below is remembered. Should that object be
  // destroyed later, the Ref is empty and the next call builds another; Popup2 gets one called
  // "Popup2Root".
  WindowRootInfo& info = it->second;
  if (!info.root && m_uiRootCanvas) {
    engine::GameObject& go = engine().scene().createObject(windowTypeName(windowType) + "Root");
    auto& rect = go.addComponent<engine::RectTransform>();
    Core::UITools::AddChildToTarget(&m_uiRootCanvas->transform(), &go.transform(), true, true);
    Core::UITools::FillInCanvas(&rect);
    info.root = &go.transform();
  }
  return info.root.get();
}

engine::Transform* UIManager::GetCloneParent() {
  return m_uiRootCanvas ? &m_uiRootCanvas->transform() : nullptr;
}

int UIManager::GetTargetWindowBaseDepth(UIWindowType windowType) {
  auto it = m_WindowRootDic.find(windowType);
  return it == m_WindowRootDic.end() ? 1 : it->second.startDepth;
}

engine::Camera* UIManager::GameCamera() {
  if (!m_gameCamera) m_gameCamera = engine::Camera::main();
  return m_gameCamera.get();
}

// Only the window's runtime type goes on to the base, so the hide is addressed to the class and
// not to this instance. For a null window nothing happens and onComplete is not called.
void UIManager::hideWindow(BaseWindow* window, bool animate, Callback onComplete,
                           WindowData hideData) {
  if (window) {
    Base_HideWindow(&window->typeInfo(), animate, std::move(onComplete), std::move(hideData));
  }
}

void UIManager::DestroyWindow(BaseWindow* window) {
  if (window) Base_DestroyWindow(&window->typeInfo());
}

void UIManager::RefreshAllWindowsLanguage() {
  // A copy: a refresh may open or close windows.
  const auto entries = Instance()->AllWindowsDic().entries();
  for (const auto& [id, window] : entries) {
    if (window) window->RefreshLanguage();
  }
}

bool UIManager::IsLeft(engine::Vec3 worldP) {
  engine::Camera* camera = GameCamera();
  if (!camera) return false;
  auto screen = engine::platform::screenSize();
  // On a screen 1920 wide the limit is 960: x = 959 is left, x = 960 is not.
  return camera->worldToScreenPoint(worldP).x < static_cast<float>(screen.width) / 2;
}

// Projects to the screen through the game camera and back through the UI camera; where a camera is
// missing, its step leaves the point unchanged. The canvas's z replaces the result's, so the game
// camera's depth does not carry over.
engine::Vec3 UIManager::TranslatePoint(engine::Vec3 worldP) {
  engine::Camera* game = GameCamera();
  engine::Vec3 screen = game ? game->worldToScreenPoint(worldP) : worldP;
  engine::Vec3 ui = m_uiCamera ? m_uiCamera->screenToWorldPoint(screen) : screen;
  if (m_uiRootCanvas) ui.z = m_uiRootCanvas->transform().position().z;
  return ui;
}

// Unlike TranslatePoint, this asks for the main camera on each call and keeps the z that the
// projection gives.
engine::Vec3 UIManager::ConvertWorldPosToUIPos(engine::Vec3 worldPos) {
  engine::Camera* main = engine::Camera::main();
  engine::Vec3 screen = main ? main->worldToScreenPoint(worldPos) : worldPos;
  engine::Camera* ui = Instance()->uiCamera();
  return ui ? ui->screenToWorldPoint(screen) : screen;
}

// The parameters are taken by value because the coroutine goes on after ShowWindowDelay has
// returned; its frame keeps showData alive through the wait.
engine::Routine UIManager::showAfter(const engine::TypeInfo* type, float delay,
                                     WindowData showData) {
  co_yield engine::waitSeconds(std::max(0.0f, delay));
  Base_ShowWindow(type, true, {}, std::move(showData));
}

// HideWindowAndDestroy starts this from the hide's completion callback; waiting a frame lets that
// call unwind before the window is destroyed.
engine::Routine UIManager::destroyNextFrame(const engine::TypeInfo* type) {
  co_yield engine::nextFrame();
  Base_DestroyWindow(type);
}

}  // namespace Game::UI
