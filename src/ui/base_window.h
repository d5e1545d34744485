#pragma once
// The base of every window. The window manager drives it through a fixed order of steps:
//   Init (depth 1, canvas check, OnInitProperty, OnInit, OnRefreshLanguage), parenting under
//   its type's root, InitEnd (OnInitEnd, then IWindowInit components); before each show its
//   depth and mask; BeforeShow (shown, locked), activation, OnShow, then AfterShow (unlocked)
//   at once or when its entry animation completes; BeforeHide (locked), then after the exit
//   animation OnHide, deactivation and AfterHide (not shown, unlocked).
// The lock flag holds from BeforeShow to AfterShow and from BeforeHide to AfterHide: a window
// in the middle of an animation ignores clicks and cannot be shown or hidden again.
// A concrete window derives from BaseWindow, fills its property record in OnInitProperty,
// overrides the hooks it needs and names its template with a UIResPathAttribute.

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "ui/core/base_ui_tween.h"
#include "ui/ui_window_types.h"
#include "ui/window_interfaces.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game::UI::Core {
class UIPoolSet;
}

namespace Game::UI {

class BaseView;

class BaseWindow : public Core::BaseUITween {
 public:
  BaseWindow();
  ~BaseWindow() override;

  // Manager side (State and lifecycle above).
  void Init();
  void InitEnd();
  void BeforeShow(const WindowData& showData);
  void _Internal_OnShow(const WindowData& showData);
  void AfterShow(const WindowData& showData);
  void BeforeHide(const WindowData& hideData);
  void _Internal_OnHide(const WindowData& hideData);
  void AfterHide(const WindowData& hideData);
  // Adopts the background mask the manager made; its clicks go to OnClickBgMask.
  void AfterAddBgMask(engine::GameObject* bgMaskGo);
  void ResetWindow() { OnResetWindow(); }
  void RefreshLanguage() { OnRefreshLanguage(); }
  // The focus window's key handling, every frame: the back key (Escape, Android's back)
  // calls OnAndroidBackDown, then OnInputKeyUpdate runs. The lock does not gate either.
  void InputKeyUpdate();

  // Window side.
  void Hide() { Hide(true); }
  void Hide(bool animate);
  void Hide(std::function<void()> onComplete);
  // Hides and then destroys the window (at once without animation).
  void Close(bool animate = true);
  void Lock() { m_IsLock = true; }
  void UnLock() { m_IsLock = false; }
  // The background mask's opacity (black); nothing without a mask.
  void SetWindowAlpha(float alpha);
  // Insets the canvas by 44 at the top and bottom on screens at least twice as tall as wide.
  bool OpeniPhoneX(engine::Canvas* canvas);
  // Rebinds every button on `trans` or under it to this window alone.
  void RegisterBaseEvent(engine::Transform* trans);
  // The window's own pools, made on first use.
  Core::UIPoolSet& PoolSet();

  // Click entry points.
  void _OnClickBgMask(engine::GameObject* clicked, engine::PointerEvent& data);
  void _OnBoxColliderClick(engine::GameObject* clicked);

  const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
  bool IsShown() const { return m_IsShown; }
  bool IsLock() const { return m_IsLock; }
  bool HasColliderBg() const { return static_cast<bool>(m_BgMaskObj); }
  engine::Image* BgAlphaObj();
  int MinPanelDepth() const { return m_MinPanelDepth; }
  void SetMinPanelDepth(int depth) { m_MinPanelDepth = depth; }

 protected:
  // Engine hooks, delivered as the window's own.
  void onCreate() override { OnAwake(); }
  void onStart() override;
  void onUpdate() override { OnUpdate(); }
  void onLateUpdate() override { OnLateUpdate(); }
  void onDestroy() override { OnDestroyWindow(); }

  virtual void OnInitProperty(UIWindowProperty& property) = 0;
  virtual void OnInit() {}
  virtual void OnInitEnd() {}
  virtual void OnAddBgMask(engine::GameObject*) {}
  virtual void OnBeforeShow(const WindowData&) {}
  virtual void OnShow(const WindowData&) {}
  virtual void OnAfterShow(const WindowData&) {}
  virtual void OnBeforeHide(const WindowData&) {}
  virtual void OnHide(const WindowData&) {}
  virtual void OnAfterHide(const WindowData&) {}
  virtual void OnClickCollider(engine::GameObject*) {}
  virtual void OnClickBgMask() {}
  virtual void OnResetWindow() {}
  virtual void OnRefreshLanguage() {}
  virtual void OnInputKeyUpdate() {}
  virtual void OnAndroidBackDown() {}
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroyWindow() {}

  void _InitView() {}

  bool isPhoneXDesign = false;
  UIWindowProperty m_WindowProperty;
  bool m_IsShown = false;
  bool m_IsLock = false;
  engine::Ref<engine::GameObject> m_BgMaskObj;
  engine::Ref<engine::Image> m_BgAlphaObj;
  std::vector<engine::Ref<BaseView>> m_ViewList;

 private:
  void _RegisterBaseEvent();
  void _RemoveColliderBg();
  // The listener every bound button gets: the click reaches OnClickCollider unless locked.
  void bindClick(engine::Button& button);

  int m_MinPanelDepth = 0;
  std::unique_ptr<Core::UIPoolSet> _poolSet;
};

// A part of a window with its own initialisation.
class BaseView : public engine::Component {
 public:
  void Init() { OnInit(); }

 protected:
  virtual void OnInit() {}
};

}  // namespace Game::UI
