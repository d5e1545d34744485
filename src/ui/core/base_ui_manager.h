/*
 * Looks windows up by class in two maps: one of every registered window, one of those on screen. A
 * show goes through PrepareToShowWindow, which creates the window if needed and gives it depth and
 * mask, then runs the show hooks and enters the window in the shown map. A hide runs the hide
 * hooks and drops only the shown entry, so the window stays registered and inactive for the next
 * show. Show, hide and destroy mark the cached top window dirty, and the next update or query
 * picks the window that receives the keys.
 */
#pragma once
// The generic window manager: windows made from the templates their classes name, at most one
// per class, shown and hidden through the window's fixed order of steps, their canvases
// ordered by depth inside the layer of their type, their background masks, the top window and
// the back key sent to it. T is the concrete manager, which supplies the type roots and base
// depths.
//
// A window is known by its class (its engine type). The maps keep the order windows entered
// them, so of two shown windows with equal depth the one shown first counts as on top.

#include "core/stage_singleton.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_info.h"
#include "objpool/list_pool.h"
#include "ui/base_window.h"
#include "ui/core/ui_attribute_tools.h"
#include "ui/core/ui_template_loader.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_res_path_attribute.h"
#include "ui/ui_resource_define.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Game::UI::Core {

using WindowClass = const engine::TypeInfo*;

// Windows by class, in the order they were entered. A window destroyed by any route, the
// manager's or not, leaves the map: an entry whose window is gone is dropped whenever the map
// is read, so it never shadows the class.
class WindowMap {
 public:
  using Entry = std::pair<WindowClass, engine::Ref<BaseWindow>>;
  // The window, or nullptr when there is none or it is gone.
  BaseWindow* get(WindowClass id) const {
    // find() has already pruned the dead entries, so this second live() removes nothing and the
    // iterator stays valid for the comparison.
    auto it = find(id);
    return it == live().end() ? nullptr : it->second.get();
  }
  bool contains(WindowClass id) const { return find(id) != live().end(); }
  // Refuses a class that still has a live window. contains() prunes first, so an entry whose
  // window is gone does not block its successor, which joins at the end of the order.
  bool insert(WindowClass id, BaseWindow* w) {
    if (contains(id)) return false;
    entries_.emplace_back(id, w);
    return true;
  }
  void erase(WindowClass id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.first == id; });
  }
  void clear() { entries_.clear(); }
  bool empty() const { return live().empty(); }
  std::size_t size() const { return live().size(); }
  const std::vector<Entry>& entries() const { return live(); }

 private:
  // Returns the stored vector itself, not a copy. A loop over it must not insert, erase or run
  // code that may destroy a window, because even a later read can prune entries and shift the
  // rest.
  const std::vector<Entry>& live() const {
    std::erase_if(entries_, [](const Entry& e) { return !e.second; });
    return entries_;
  }
  std::vector<Entry>::const_iterator find(WindowClass id) const {
    const auto& entries = live();
    return std::find_if(entries.begin(), entries.end(),
                        [id](const Entry& e) { return e.first == id; });
  }
  // Pruned by the readers above, which are const to the manager.
  mutable std::vector<Entry> entries_;
};

template <typename T>
class BaseUIManager : public StageSingleton<T> {
 public:
  using Callback = std::function<void()>;

  const WindowMap& AllWindowsDic() const { return m_AllWindowsDic; }

  // Finds hidden and preloaded windows as well as shown ones; nullptr when the class has no
  // registered window.
  BaseWindow* Base_GetWindow(WindowClass type) const { return m_AllWindowsDic.get(type); }

  // The shown windows in the order they were shown; absent when none is.
  std::optional<std::vector<BaseWindow*>> Base_GetAllShownWindows() const {
    if (m_ShownWindowsDic.empty()) return std::nullopt;
    std::vector<BaseWindow*> out;
    for (const auto& [id, w] : m_ShownWindowsDic.entries()) out.push_back(w.get());
    return out;
  }

  // Creates the window, or readies a hidden one, with depth and mask but without the show hooks,
  // and leaves it inactive. A window that is shown or locked is returned untouched, because
  // PrepareToShowWindow answers false for it.
  BaseWindow* Base_PreLoadWindow(WindowClass type) {
    BaseWindow* window = nullptr;
    if (PrepareToShowWindow(type, window) && window) window->gameObject().setActive(false);
    return window;
  }

  // Returns the window even when nothing was done. For a window already shown or locked, and for a
  // failed creation (nullptr), neither the hooks nor onComplete run.
  BaseWindow* Base_ShowWindow(WindowClass type, bool animate, Callback onComplete,
                              WindowData showData) {
    BaseWindow* window = nullptr;
    if (!PrepareToShowWindow(type, window) || !window) return window;
    window->BeforeShow(showData);
    // Activation comes after BeforeShow and before OnShow, so OnBeforeShow can set the window up
    // unseen and OnShow works on an active object.
    window->gameObject().setActive(true);
    window->_Internal_OnShow(showData);
    bool animating = false;
    if (auto* animation = dynamic_cast<IWindowAnimation*>(window); animate && animation) {
      animating = true;
      // The animation may end after the window was destroyed. The engine reference then reads as
      // null, and both AfterShow and onComplete are skipped.
      engine::Ref<BaseWindow> captured = window;
      animation->EnterAnimation(showData, [captured, showData, onComplete] {
        if (!captured) return;
        captured->AfterShow(showData);
        if (onComplete) onComplete();
      });
    } else {
      window->AfterShow(showData);
    }
    // The window counts as shown only from here, also while its entry animation still runs. The
    // hooks called above find it not yet shown, so a hide they ask for is refused.
    AddShownWindow(window);
    MarkTopWindowDirty();
    // Without an animation the callback runs here, after the shown map and the dirty mark are up
    // to date, so it can query the manager or hide the window again.
    if (!animating && onComplete) onComplete();
    // Raised without waiting for the entry animation, so listeners may receive a window that is
    // still locked.
    onWindowShowImmediate.raise(window);
    return window;
  }

  // Does nothing, and does not call onComplete, when the window is not shown or is locked by a
  // running animation.
  void Base_HideWindow(WindowClass type, bool animate, Callback onComplete, WindowData hideData) {
    BaseWindow* window = nullptr;
    if (!PrepareToHideWindow(type, window) || !window) return;
    window->BeforeHide(hideData);
    bool animating = false;
    engine::Ref<BaseWindow> captured = window;
    // The closing steps shared by both paths. OnHide runs while the object is still active, and
    // AfterHide unlocks only after deactivation.
    auto finish = [captured, hideData] {
      if (!captured) return;
      captured->_Internal_OnHide(hideData);
      captured->gameObject().setActive(false);
      captured->AfterHide(hideData);
    };
    if (auto* animation = dynamic_cast<IWindowAnimation*>(window); animate && animation) {
      animating = true;
      // Unlike on the show path, onComplete runs even if the window was destroyed during the
      // animation; only the closing steps are skipped then.
      animation->ExitAnimation(hideData, [finish, onComplete] {
        finish();
        if (onComplete) onComplete();
      });
    } else {
      finish();
    }
    // The entry goes at once, even while the exit animation plays, so focus moves on immediately.
    // Until AfterHide the lock makes PrepareToShowWindow refuse a new show.
    m_ShownWindowsDic.erase(type);
    MarkTopWindowDirty();
    if (!animating && onComplete) onComplete();
    onWindowHideImmediate.raise(window);
  }

  // Hides without animations and without asking for the lock, so a window in mid-animation is
  // hidden too. The hide event is not raised here. Fixed windows stay unless includeFixed is set.
  void Base_HideAllWindow(bool includeFixed) {
    if (m_ShownWindowsDic.empty()) return;
    std::vector<WindowClass> dropped;
    // A copy: a hide hook may show or hide other windows.
    const auto entries = m_ShownWindowsDic.entries();
    for (const auto& [id, ref] : entries) {
      BaseWindow* w = ref.get();
      // The map was pruned before the copy was taken, so a null here means that something run
      // earlier in this loop destroyed the window.
      if (!w) {
        dropped.push_back(id);
        continue;
      }
      if (w->WindowProperty().windowType == UIWindowType::Fixed && !includeFixed) continue;
      w->BeforeHide(nullptr);
      w->_Internal_OnHide(nullptr);
      w->gameObject().setActive(false);
      w->AfterHide(nullptr);
      dropped.push_back(id);
    }
    // Erased after the loop, so while the hooks run, the windows being hidden still count as
    // shown.
    for (WindowClass id : dropped) m_ShownWindowsDic.erase(id);
    MarkTopWindowDirty();
  }

  // Destroys a window whether shown or hidden, without running its hide hooks.
  void Base_DestroyWindow(WindowClass type) {
    BaseWindow* window = m_AllWindowsDic.get(type);
    if (!window) {
      engine::log::infof("the window is not exist, can't destroy it! window = {0}", nameOf(type));
      return;
    }
    // Both maps let go of the class before the event, so a listener that asks the manager for it
    // finds nothing, while the window it was passed still exists.
    m_ShownWindowsDic.erase(type);
    m_AllWindowsDic.erase(type);
    MarkTopWindowDirty();
    onWindowDestroyImmediate.raise(window);
    destroyWindowObject(*window);
  }

  // Spares windows whose property record sets dontDestroy; those that are shown stay shown.
  void Base_DestroyAllWindow() {
    if (m_AllWindowsDic.empty()) return;
    std::vector<WindowClass> dropped;
    std::vector<engine::Ref<BaseWindow>> doomed;
    // Collects first and erases later, since erasing from the map inside this loop would
    // invalidate its iterators.
    for (const auto& [id, ref] : m_AllWindowsDic.entries()) {
      BaseWindow* w = ref.get();
      if (w && w->WindowProperty().dontDestroy) continue;
      dropped.push_back(id);
      if (w) doomed.emplace_back(w);
    }
    for (WindowClass id : dropped) {
      m_AllWindowsDic.erase(id);
      m_ShownWindowsDic.erase(id);
    }
    MarkTopWindowDirty();
    for (auto& w : doomed) {
      // A listener or the destruction of an earlier window may already have taken this one down.
      if (!w) continue;
      onWindowDestroyImmediate.raise(w.get());
      destroyWindowObject(*w);
    }
  }

  void Base_ResetWindow(WindowClass type) {
    BaseWindow* window = m_AllWindowsDic.get(type);
    if (!window) {
      engine::log::infof("the window is not exist, can't reset it! window = {0}", nameOf(type));
      return;
    }
    window->ResetWindow();
  }

  BaseWindow* Base_GetCurrentTopWindow() {
    if (!m_CheckTopWindowFlag) return m_TopWindowCache.get();
    BaseWindow* best = nullptr;
    for (const auto& [id, ref] : m_ShownWindowsDic.entries()) {
      BaseWindow* w = ref.get();
      if (!w) continue;
      // Strictly greater keeps the earlier entry on a tie: with depths 5, 9, 9 in show order, the
      // first 9 wins.
      if (!best || w->MinPanelDepth() > best->MinPanelDepth()) best = w;
    }
    m_TopWindowCache = best;
    m_CheckTopWindowFlag = false;
    return best;
  }
  BaseWindow* Base_GetCurrentFocusWindow() { return Base_GetCurrentTopWindow(); }

  bool _IsWindowShown(WindowClass type) const { return m_ShownWindowsDic.contains(type); }

  engine::Event<BaseWindow*> onWindowShowImmediate;
  engine::Event<BaseWindow*> onWindowHideImmediate;
  engine::Event<BaseWindow*> onWindowDestroyImmediate;

  // The window's class id: one per class.
  static WindowClass GenerateWindowId(const engine::TypeInfo& type) { return &type; }

 protected:
  virtual engine::Transform* GetTargetWindowRoot(UIWindowType windowType) = 0;
  // The lowest depth a window of this type may get; AdjustWindowDepth raises smaller results to
  // it.
  virtual int GetTargetWindowBaseDepth(UIWindowType windowType) = 0;
  // Where a window's clone comes alive before it moves under its type's root. A window's
  // canvas must not start as a root canvas: a root canvas lays its rectangle over the screen.
  virtual engine::Transform* GetCloneParent() { return nullptr; }
  // An absent path gives no template, which CreateWindow reports as a failed load.
  virtual std::shared_ptr<const engine::Template> LoadPrefab(
      const std::optional<std::string>& path) {
    return path ? LoadUITemplate(*path) : nullptr;
  }

  void onUpdate() override {
    if (BaseWindow* focus = Base_GetCurrentFocusWindow()) focus->InputKeyUpdate();
  }

  // Only the references are dropped here; this method does not destroy the window objects.
  void onDestroy() override {
    StageSingleton<T>::onDestroy();
    m_ShownWindowsDic.clear();
    m_AllWindowsDic.clear();
  }

  // Registers the window under its own class; a second window of a class is refused.
  bool AddWindow(BaseWindow* window) {
    if (!window) return false;
    if (!m_AllWindowsDic.insert(&window->typeInfo(), window)) {
      engine::log::errorf("a window of this class is already registered; window = {0}",
                          window->typeInfo().name());
      return false;
    }
    return true;
  }
  void AddShownWindow(BaseWindow* shownWindow) {
    if (shownWindow && !m_ShownWindowsDic.insert(&shownWindow->typeInfo(), shownWindow)) {
      engine::log::errorf("a window of this class is already shown; window = {0}",
                          shownWindow->typeInfo().name());
    }
  }

  // True means the caller should go on with the show. False with a window means it is already
  // shown or locked; false with nullptr means creation failed.
  bool PrepareToShowWindow(WindowClass type, BaseWindow*& window) {
    window = nullptr;
    const bool shown = _IsWindowShown(type);
    BaseWindow* existing = m_AllWindowsDic.get(type);
    if (shown) {
      window = existing;
      return false;
    }
    if (!existing) {
      BaseWindow* created = CreateWindow(type);
      if (!created) {
        engine::log::errorf("CreateWindow() failed! window = {0}", nameOf(type));
        return false;
      }
      ApplyWindowShowProperty(created);
      window = created;
      return true;
    }
    window = existing;
    // A window still playing its exit animation keeps its current depth and is not shown again
    // until it unlocks.
    if (existing->IsLock()) return false;
    ApplyWindowShowProperty(existing);
    return true;
  }

  void ApplyWindowShowProperty(BaseWindow* window) {
    AdjustWindowDepth(window);
    AddColliderBgForWindow(window);
  }

  // True only for a window that is shown and unlocked. `window` is filled from the registered
  // windows even when the answer is false, so callers must check the result first.
  bool PrepareToHideWindow(WindowClass type, BaseWindow*& window) {
    window = m_AllWindowsDic.get(type);
    if (!_IsWindowShown(type)) return false;
    BaseWindow* shown = m_ShownWindowsDic.get(type);
    return shown && !shown->IsLock();
  }

  BaseWindow* CreateWindow(WindowClass type) {
    std::optional<std::string> path = GetPrefabPath(type);
    auto prefab = LoadPrefab(path);
    if (!prefab) {
      engine::log::errorf("Loaded window prefab is null! window = {0}, prefabPath = {1}",
                          nameOf(type), path.value_or(""));
      return nullptr;
    }
    engine::GameObject& clone = this->engine().scene().instantiate(*prefab, GetCloneParent());
    BaseWindow* window = GetOrBindScript(type, clone);
    if (!window) return nullptr;
    // Init must come first: it fills the property record, and EndInitWindow reads windowType from
    // it to choose the root.
    BeginInitWindow(window);
    EndInitWindow(window, false);
    return window;
  }

  static BaseWindow* GetOrBindScript(WindowClass type, engine::GameObject& uiObject) {
    if (!type) return nullptr;
    // The cast gives nullptr when the class is not a BaseWindow, and CreateWindow then gives up.
    return dynamic_cast<BaseWindow*>(UITools::GetOrAddComponent(&uiObject, *type));
  }

  static void BeginInitWindow(BaseWindow* window) {
    if (window) window->Init();
  }

  void EndInitWindow(BaseWindow* window, bool isExistOnInit) {
    if (!window) return;
    UITools::AddChildToTarget(GetTargetWindowRoot(window->WindowProperty().windowType),
                              &window->transform(), !isExistOnInit, false);
    // Registration precedes InitEnd, so OnInitEnd and the IWindowInit components can already find
    // the window through the manager. A refused window gets neither call.
    if (!AddWindow(window)) return;
    window->InitEnd();
    auto inits = ListPool<IWindowInit*>::Pop();
    window->gameObject().getComponentsInChildren<IWindowInit>(*inits, false);
    for (IWindowInit* init : *inits) init->OnWindowInitEnd();
    // The list goes back to the shared pool by move and must not be used afterwards.
    ListPool<IWindowInit*>::Push(std::move(inits));
  }

  static std::optional<std::string> GetPrefabPath(WindowClass classType) {
    if (!UIResourceDefine::usePathAttribute || !classType) return std::nullopt;
    auto path = UIAttributeTools::GetResourcePathFromAttribute<UIResPathAttribute>(classType);
    if (!path) {
      engine::log::errorf("can't get windowPrefabPath from Attribute! windowId = {0}",
                          classType->name());
    }
    return path;
  }

  // Puts the window above everything under its type's root, but not below the type's base. With
  // base 1000, a current maximum of 1012 gives 1013, while a maximum of 0 gives 1, raised to 1000.
  void AdjustWindowDepth(BaseWindow* window) {
    if (!window) return;
    const UIWindowType type = window->WindowProperty().windowType;
    engine::Transform* root = GetTargetWindowRoot(type);
    if (!root) return;
    const int base = GetTargetWindowBaseDepth(type);
    const int max = UITools::GetTargetMaxPanelDepth(&root->gameObject(), false);
    // Adding 1 to INT_MAX would overflow, which is undefined for a signed int, so the depth stays
    // at the limit.
    int minDepth = max == INT_MAX ? INT_MAX : max + 1;
    minDepth = std::max(minDepth, base);
    if (minDepth != window->MinPanelDepth()) {
      UITools::SetTargetMinPanelDepth(&window->gameObject(), minDepth);
      // The recorded depth must follow the canvases, because the top window is chosen from this
      // number alone.
      window->SetMinPanelDepth(minDepth);
    }
  }

  // Adds a mask only while the window has none, so later changes to the mask mode or opacity in
  // the property record do not rebuild it. Mode None leaves quietly; an unknown mode ends in the
  // error below.
  void AddColliderBgForWindow(BaseWindow* window) {
    if (!window || window->HasColliderBg()) return;
    const UIWindowProperty& p = window->WindowProperty();
    bool isNew = false;
    engine::GameObject* mask = nullptr;
    switch (p.bgMaskMode) {
      case UIWindowBgMaskMode::Black:
        mask = UITools::AddBgColliderToTarget(&window->gameObject(), false, isNew, p.bgMaskAlpha);
        break;
      case UIWindowBgMaskMode::Normal:
        mask = UITools::AddBgColliderToTarget(&window->gameObject(), true, isNew, p.bgMaskAlpha);
        break;
      case UIWindowBgMaskMode::None:
        return;
      default:
        break;
    }
    if (!mask) {
      engine::log::errorf("AddColliderBgForWindow() failed! window = {0}",
                          window->typeInfo().name());
      return;
    }
    window->AfterAddBgMask(mask);
  }

  // Only notes that the answer is stale. The scan waits for the next query, so several changes in
  // a row cost one pass.
  void MarkTopWindowDirty() {
    m_CheckTopWindowFlag = true;
    m_TopWindowCache = nullptr;
  }

  WindowMap m_AllWindowsDic;
  // Entries here leave together with the one in m_AllWindowsDic when a window is destroyed, but on
  // a hide they leave alone.
  WindowMap m_ShownWindowsDic;

 private:
  static std::string nameOf(WindowClass type) { return type ? type->name() : std::string(); }

  void destroyWindowObject(BaseWindow& window) {
    engine::GameObject& go = window.gameObject();
    // Detaching takes the window out from under its type's root at once, so the next depth scan of
    // that root no longer counts its canvases, whenever the destroy takes effect.
    go.transform().setParent(nullptr, true);
    this->engine().scene().destroy(go);
  }

  // Starts true so that the first query scans instead of returning the empty cache.
  bool m_CheckTopWindowFlag = true;
  engine::Ref<BaseWindow> m_TopWindowCache;
};

}  // namespace Game::UI::Core
