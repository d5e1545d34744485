#pragma once
// The window manager of the game, and the entry point for window code: it finds or builds the
// UI root (a root canvas and the UI camera), makes one root per window type under the root
// canvas when first needed, adopts windows already placed under the UI root, and keeps itself
// and the UI root across scene loads. Window operations are typed by window class.

#include "engine/physics/camera.h"
#include "engine/routine.h"
#include "ui/core/base_ui_manager.h"

#include <concepts>
#include <map>

namespace Game::UI {

class UIManager : public Core::BaseUIManager<UIManager> {
  ENGINE_COMPONENT(UIManager)

 public:
  struct WindowRootInfo {
    engine::Ref<engine::Transform> root;
    int startDepth = 0;
  };

  engine::Canvas* Root() const { return m_uiRootCanvas.get(); }
  engine::Camera* uiCamera() const { return m_uiCamera.get(); }
  // The engine's main camera, looked up again whenever the one kept is gone.
  engine::Camera* GameCamera();
  engine::Transform* uiRoot() const { return uiRootTrans.get(); }

  template <typename W>
  W* GetWindow(bool autoCreateIfNotExist = false, bool autoShowIfNotShown = false) {
    BaseWindow* window = Base_GetWindow(&W::staticType());
    if (window && (IsWindowShown<W>() || !autoShowIfNotShown)) return dynamic_cast<W*>(window);
    if (window) return ShowWindow<W>();
    return autoCreateIfNotExist ? ShowWindow<W>() : nullptr;
  }
  template <typename W>
  bool IsWindowShown() const {
    return _IsWindowShown(&W::staticType());
  }
  template <typename W>
  W* PreLoadWindow() {
    return dynamic_cast<W*>(Base_PreLoadWindow(&W::staticType()));
  }
  template <typename W>
  W* ShowWindow(WindowData showData = nullptr) {
    return ShowWindow<W>(true, std::move(showData));
  }
  // (The animate flag must be a bool, so that a callback never converts to one.)
  template <typename W, std::same_as<bool> B>
  W* ShowWindow(B animate, WindowData showData = nullptr) {
    return dynamic_cast<W*>(Base_ShowWindow(&W::staticType(), animate, {}, std::move(showData)));
  }
  template <typename W>
  W* ShowWindow(Callback onComplete, WindowData showData = nullptr) {
    return dynamic_cast<W*>(
        Base_ShowWindow(&W::staticType(), true, std::move(onComplete), std::move(showData)));
  }
  BaseWindow* ShowWindow(const engine::TypeInfo* type) {
    return type ? Base_ShowWindow(type, true, {}, nullptr) : nullptr;
  }
  // Shows the window after `delay` seconds (a negative delay counts as 0).
  template <typename W>
  void ShowWindowDelay(float delay, WindowData showData = nullptr) {
    startRoutine(showAfter(&W::staticType(), delay, std::move(showData)));
  }

  template <std::same_as<bool> B = bool>
  void HideWindow(BaseWindow* window, B animate = true, WindowData hideData = nullptr) {
    hideWindow(window, animate, {}, std::move(hideData));
  }
  void HideWindow(BaseWindow* window, Callback onComplete, WindowData hideData = nullptr) {
    hideWindow(window, true, std::move(onComplete), std::move(hideData));
  }
  template <typename W, std::same_as<bool> B = bool>
  void HideWindow(B animate = true, WindowData hideData = nullptr) {
    Base_HideWindow(&W::staticType(), animate, {}, std::move(hideData));
  }
  template <typename W>
  void HideWindow(Callback onComplete, WindowData hideData = nullptr) {
    Base_HideWindow(&W::staticType(), true, std::move(onComplete), std::move(hideData));
  }
  // Hides with animation, then destroys the window one frame after the hide completes.
  template <typename W>
  void HideWindowAndDestroy() {
    HideWindow<W>(Callback([this] { startRoutine(destroyNextFrame(&W::staticType())); }));
  }
  void HideAllWindow(bool includeFixed = false) { Base_HideAllWindow(includeFixed); }
  void DestroyWindow(BaseWindow* window);
  template <typename W>
  void DestroyWindow() {
    Base_DestroyWindow(&W::staticType());
  }
  void DestroyAllWindow() { Base_DestroyAllWindow(); }
  template <typename W>
  void ResetWindow() {
    Base_ResetWindow(&W::staticType());
  }
  std::optional<std::vector<BaseWindow*>> GetAllShownWindows() const {
    return Base_GetAllShownWindows();
  }
  BaseWindow* GetCurrentTopWindow() { return Base_GetCurrentTopWindow(); }
  void RefreshAllWindowsLanguage();

  // Whether a world point shows on the left half of the screen (through the game camera).
  bool IsLeft(engine::Vec3 worldP);
  // A world point of the game as a point of the UI, at the root canvas's depth.
  engine::Vec3 TranslatePoint(engine::Vec3 worldP);
  // A world point seen through the main camera as a world point of the UI camera.
  static engine::Vec3 ConvertWorldPosToUIPos(engine::Vec3 worldPos);

  engine::Transform* GetTargetWindowRoot(UIWindowType windowType) override;
  int GetTargetWindowBaseDepth(UIWindowType windowType) override;

 protected:
  void onCreate() override;
  void onDestroy() override;
  void OnInit() override;
  engine::Transform* GetCloneParent() override;

  void InitUIRoot();
  void InitUICamera();
  void InitWindowRoot();
  void InitExistWindows();

 private:
  engine::Routine showAfter(const engine::TypeInfo* type, float delay, WindowData showData);
  engine::Routine destroyNextFrame(const engine::TypeInfo* type);
  void hideWindow(BaseWindow* window, bool animate, Callback onComplete, WindowData hideData);

  engine::Ref<engine::Transform> uiRootTrans;
  engine::Ref<engine::Canvas> m_uiRootCanvas;
  engine::Ref<engine::Camera> m_uiCamera;
  engine::Ref<engine::Camera> m_gameCamera;
  std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
};

}  // namespace Game::UI
