/*
 * Carries out the steps the window manager calls and turns button, mask and key input into the
 * virtual hooks of a concrete window. The steps pair a hook with changes to the shown and lock
 * flags, and the click handlers read the lock flag before passing a click on. Hide and Close go
 * through UIManager instead of changing the window directly. Click callbacks capture an
 * engine::Ref and test it first, because a listener can outlive the window.
 */
#include "ui/base_window.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/core/ui_pool_set.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_manager.h"

namespace Game::UI {

BaseWindow::BaseWindow() = default;
BaseWindow::~BaseWindow() = default;

Core::UIPoolSet& BaseWindow::PoolSet() {
  if (!_poolSet) _poolSet = std::make_unique<Core::UIPoolSet>(*this);
  return *_poolSet;
}

void BaseWindow::Init() {
  m_MinPanelDepth = 1;
  CheckComponent();
  // The property record is filled before OnInit, so that hook can already read it; the manager
  // also needs its window type right after Init.
  OnInitProperty(m_WindowProperty);
  OnInit();
  OnRefreshLanguage();
}

void BaseWindow::InitEnd() {
  OnInitEnd();
}

void BaseWindow::BeforeShow(const WindowData& showData) {
  // The hook runs before the flags change, so inside OnBeforeShow the window does not yet report
  // itself as shown.
  OnBeforeShow(showData);
  m_IsShown = true;
  m_IsLock = true;
}

void BaseWindow::_Internal_OnShow(const WindowData& showData) {
  OnShow(showData);
}

void BaseWindow::AfterShow(const WindowData& showData) {
  // Unlocking comes before the hook, so OnAfterShow may already ask for the window to be hidden
  // again.
  m_IsLock = false;
  OnAfterShow(showData);
}

void BaseWindow::BeforeHide(const WindowData& hideData) {
  OnBeforeHide(hideData);
  m_IsLock = true;
}

void BaseWindow::_Internal_OnHide(const WindowData& hideData) {
  OnHide(hideData);
}

void BaseWindow::AfterHide(const WindowData& hideData) {
  m_IsShown = false;
  m_IsLock = false;
  OnAfterHide(hideData);
}

void BaseWindow::onStart() {
  _RegisterBaseEvent();
  OnStart();
}

void BaseWindow::bindClick(engine::Button& button) {
  engine::Ref<BaseWindow> self = this;
  engine::Ref<engine::GameObject> clicked = &button.gameObject();
  button.addListener([self, clicked] {
    // The lock is read at click time, not at binding time, so one binding serves the window
    // through all its shows and hides.
    if (self && !self->m_IsLock) self->OnClickCollider(clicked.get());
  });
}

void BaseWindow::_RegisterBaseEvent() {
  for (engine::Button* b : gameObject().getComponentsInChildren<engine::Button>(true)) {
    bindClick(*b);
  }
}

void BaseWindow::RegisterBaseEvent(engine::Transform* trans) {
  if (!trans) return;
  for (engine::Button* b : trans->gameObject().getComponentsInChildren<engine::Button>(true)) {
    if (b->hasListeners()) {
      // Old listeners go first; otherwise one click would reach OnClickCollider once per
      // registration.
      b->removeAllListeners();
      engine::log::error("之前" + trans->gameObject().name() + "已经注册过");
    }
    bindClick(*b);
  }
}

void BaseWindow::_OnClickBgMask(engine::GameObject*, engine::PointerEvent&) {
  if (!m_IsLock) OnClickBgMask();
}

void BaseWindow::_OnBoxColliderClick(engine::GameObject* clicked) {
  if (!m_IsLock) OnClickCollider(clicked);
}

void BaseWindow::AfterAddBgMask(engine::GameObject* bgMaskGo) {
  if (!bgMaskGo) return;
  // The previous mask is destroyed before the new one is stored, so the window holds one mask at a
  // time.
  _RemoveColliderBg();
  m_BgMaskObj = bgMaskGo;
  engine::Ref<BaseWindow> self = this;
  UIEventListener::Get(bgMaskGo)->onClick = [self](engine::GameObject* go,
                                                   engine::PointerEvent& e) {
    if (self) self->_OnClickBgMask(go, e);
  };
  OnAddBgMask(bgMaskGo);
}

void BaseWindow::_RemoveColliderBg() {
  if (auto* mask = m_BgMaskObj.get()) engine().scene().destroy(*mask);
  m_BgMaskObj = nullptr;
}

engine::Image* BaseWindow::BgAlphaObj() {
  // The image is looked up once and kept; an empty handle leads to a new lookup on the current
  // mask.
  if (m_BgAlphaObj) return m_BgAlphaObj.get();
  m_BgAlphaObj = m_BgMaskObj ? m_BgMaskObj->getComponent<engine::Image>() : nullptr;
  return m_BgAlphaObj.get();
}

void BaseWindow::SetWindowAlpha(float alpha) {
  if (auto* image = BgAlphaObj()) image->color = {0, 0, 0, alpha};
}

void BaseWindow::InputKeyUpdate() {
  if (engine().input().keyDown(engine::Key::Back)) OnAndroidBackDown();
  OnInputKeyUpdate();
}

void BaseWindow::Hide(bool animate) {
  if (auto* manager = UIManager::InstanceNotAutoCreate()) manager->HideWindow(this, animate);
}

void BaseWindow::Hide(std::function<void()> onComplete) {
  if (auto* manager = UIManager::InstanceNotAutoCreate()) {
    manager->HideWindow(this, std::move(onComplete));
  }
}

void BaseWindow::Close(bool animate) {
  auto* manager = UIManager::InstanceNotAutoCreate();
  if (!manager) return;
  if (!animate) {
    manager->DestroyWindow(this);
    return;
  }
  engine::Ref<BaseWindow> self = this;
  manager->HideWindow(this, [self] {
    // The manager is fetched again because it may have gone while the exit animation was running.
    if (auto* m = UIManager::InstanceNotAutoCreate()) m->DestroyWindow(self.get());
  });
}

bool BaseWindow::OpeniPhoneX(engine::Canvas* canvas) {
  auto screen = engine::platform::screenSize();
  // Integer division drops the fraction: 2436 by 1125 gives 2 and passes, 1920 by 1080 gives 1 and
  // does not. A zero width counts as ratio 0.
  int ratio = screen.width != 0 ? screen.height / screen.width : 0;
  if (ratio < 2) return false;
  if (canvas) {
    if (auto* rt = canvas->getComponent<engine::RectTransform>()) {
      rt->setOffsetMin({0, 44});
      rt->setOffsetMax({0, -44});
    }
  }
  isPhoneXDesign = true;
  return true;
}

}  // namespace Game::UI
