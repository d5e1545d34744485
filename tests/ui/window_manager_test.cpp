// Windows through the manager: depths in layers, the show and hide steps, animations, masks,
// the top window and the back key.

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "ui/core/ui_tools.h"
#include "window_fixture.h"

using Game::UI::BaseWindow;
using Game::UI::UIManager;
using Strings = std::vector<std::string>;

namespace {

// Builds the UI root before a test touches the manager, which finds that root by name. The journal
// is static and outlives each test, so the tests note its length first and compare only what was
// added after it.
class Windows : public WindowTest {
 protected:
  void SetUp() override {
    buildUiRoot();
    h().step();
  }
};

TEST_F(Windows, NormalWindowsNumberTheirCanvasesUpwardFromTheLayersBase) {
  auto* a = manager().ShowWindow<NormalA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MinPanelDepth(), 100);
  EXPECT_EQ(orders(*a), (std::vector<int>{100, 101}));
  auto* b = manager().ShowWindow<NormalB>();
  // The first window's two canvases take 100 and 101, so the next window starts at 102.
  EXPECT_EQ(b->MinPanelDepth(), 102);
  EXPECT_EQ(orders(*b), (std::vector<int>{102, 103}));
  EXPECT_EQ(manager().GetCurrentTopWindow(), b);
  EXPECT_EQ(a->transform().parent()->gameObject().name(), "NormalRoot");

  // Hidden windows take no room: a window shown again goes above the active ones only.
  manager().HideWindow<NormalB>();
  manager().HideWindow<NormalA>();
  auto* again = manager().ShowWindow<NormalB>();
  EXPECT_EQ(again->MinPanelDepth(), 100);
  EXPECT_EQ(orders(*again), (std::vector<int>{100, 101}));
}

TEST_F(Windows, APopupIsOnTopOfAnyNumberOfNormalWindows) {
  // The popup is shown first on purpose: its place on top has to come from its layer's base of
  // 300, not from being the latest. Three normal windows with two canvases each stay far below
  // that.
  auto* popup = manager().ShowWindow<PopupWindow>();
  manager().ShowWindow<NormalA>();
  manager().ShowWindow<NormalB>();
  manager().ShowWindow<NormalC>();
  EXPECT_EQ(popup->MinPanelDepth(), 300);
  EXPECT_EQ(manager().GetCurrentTopWindow(), popup);
  // On top for the pointer as well: every window has its button and label at the centre.
  engine::GameObject* hit = h().engine().ui().raycast(h().scene(), {540, 960});
  ASSERT_NE(hit, nullptr);
  // The object hit sits two levels below the window, so its grandparent carries the window
  // component.
  EXPECT_EQ(hit->transform().parent()->parent()->gameObject().getComponent<PopupWindow>(), popup)
      << hit->name();
}

TEST_F(Windows, TheShowAndHideStepsRunInTheirOrderAndOnce) {
  std::size_t mark = NotingWindow::journal().size();
  auto* popup = manager().ShowWindow<PopupWindow>();
  // The first four hooks belong to creation and run once per instance. The mask is added before
  // any show hook, so a window can rely on it in OnBeforeShow.
  EXPECT_EQ(journalSince(mark), (Strings{"PopupWindow.OnInitProperty", "PopupWindow.OnInit",
                                         "PopupWindow.OnRefreshLanguage", "PopupWindow.OnInitEnd",
                                         "PopupWindow.OnAddBgMask", "PopupWindow.OnBeforeShow",
                                         "PopupWindow.OnShow", "PopupWindow.OnAfterShow"}));
  EXPECT_TRUE(popup->IsShown());
  EXPECT_FALSE(popup->IsLock());
  EXPECT_TRUE(manager().IsWindowShown<PopupWindow>());

  mark = NotingWindow::journal().size();
  // Showing a shown window must not run its hooks again.
  EXPECT_EQ(manager().ShowWindow<PopupWindow>(), popup) << "a shown window is returned as it is";
  EXPECT_TRUE(journalSince(mark).empty());

  // False skips the exit animation, so all three hide hooks have run by the time the call returns.
  manager().HideWindow<PopupWindow>(false);
  EXPECT_EQ(journalSince(mark),
            (Strings{"PopupWindow.OnBeforeHide", "PopupWindow.OnHide", "PopupWindow.OnAfterHide"}));
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(manager().GetCurrentTopWindow(), nullptr);
}

TEST_F(Windows, PreloadThenShowRunsTheShowHooksOnceAndMasksOnce) {
  std::size_t mark = NotingWindow::journal().size();
  // Preloading creates and initialises the window but leaves it inactive and out of the shown
  // ones. The later show must carry on with that same instance.
  auto* popup = manager().PreLoadWindow<PopupWindow>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(manager().IsWindowShown<PopupWindow>());
  EXPECT_EQ(manager().ShowWindow<PopupWindow>(), popup);
  auto heard = journalSince(mark);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "PopupWindow.OnShow"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "PopupWindow.OnAddBgMask"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "PopupWindow.OnInit"), 1);
  int masks = 0;
  // Counts the mask images by name, inactive ones included, because preloading and showing could
  // each have added one.
  for (auto* t : popup->gameObject().getComponentsInChildren<engine::Image>(true)) {
    masks += t->gameObject().name() == "_WindowBg";
  }
  EXPECT_EQ(masks, 1);
  // Preloading hasn't used up any depth: the window still starts at its layer's base.
  EXPECT_EQ(popup->MinPanelDepth(), 300);
}

TEST_F(Windows, HidingWithAnimationLeavesTheShownMapAtOnceAndFinishesWhenTheAnimationEnds) {
  auto* w = manager().ShowWindow<AnimatedWindow>();
  // The window only stores the callback it is handed, so the test decides when the entry ends.
  // Until then the window stays locked.
  ASSERT_TRUE(w->finishEntry);
  EXPECT_TRUE(w->IsLock()) << "locked while it enters";
  manager().HideWindow<AnimatedWindow>();
  EXPECT_TRUE(w->IsShown()) << "a locked window refuses to be hidden";
  w->finishEntry();
  EXPECT_FALSE(w->IsLock());

  int hiddenEvents = 0, completions = 0;
  manager().onWindowHideImmediate.add([&](BaseWindow* hidden) { hiddenEvents += hidden == w; });
  std::size_t mark = NotingWindow::journal().size();
  // With an animation, hiding has two halves. The event, OnBeforeHide and the removal from the
  // shown windows happen within this call, while the object stays active and locked so that it can
  // still be seen leaving.
  manager().HideWindow<AnimatedWindow>(UIManager::Callback([&] { ++completions; }));
  EXPECT_EQ(hiddenEvents, 1);
  EXPECT_FALSE(manager().IsWindowShown<AnimatedWindow>());
  EXPECT_EQ(manager().GetCurrentTopWindow(), nullptr);
  EXPECT_EQ(journalSince(mark), (Strings{"AnimatedWindow.OnBeforeHide"}));
  EXPECT_TRUE(w->gameObject().activeSelf());
  EXPECT_TRUE(w->IsLock());
  EXPECT_EQ(completions, 0);

  // Ending the animation runs the second half: the remaining hooks, the deactivation and the
  // caller's completion callback.
  w->finishExit();
  EXPECT_EQ(journalSince(mark), (Strings{"AnimatedWindow.OnBeforeHide", "AnimatedWindow.OnHide",
                                         "AnimatedWindow.OnAfterHide"}));
  EXPECT_FALSE(w->gameObject().activeSelf());
  EXPECT_EQ(completions, 1);
}

TEST_F(Windows, TheBackKeyReachesTheTopWindowOnly) {
  auto* a = manager().ShowWindow<NormalA>();
  auto* popup = manager().ShowWindow<PopupWindow>();
  h().key(engine::Key::Back);
  h().step();
  EXPECT_EQ(popup->backPresses, 1);
  EXPECT_EQ(a->backPresses, 0);

  // With the popup hidden, the next window down becomes the top one and gets the key.
  manager().HideWindow<PopupWindow>(false);
  h().key(engine::Key::Back);
  h().step();
  EXPECT_EQ(a->backPresses, 1);
  manager().HideWindow<NormalA>(false);
  h().key(engine::Key::Back);
  h().step();
  // One press each for the popup and NormalA makes 2; the third press found no window to go to.
  EXPECT_EQ(a->backPresses + popup->backPresses, 2) << "no window is shown";
}

TEST_F(Windows, ClicksOnButtonsAndTheMaskReachTheWindowUnlessItIsLocked) {
  auto* popup = manager().ShowWindow<PopupWindow>();
  h().step();  // the first frame binds the buttons
  auto* ok = popup->transform().find("OkButton");
  ASSERT_NE(ok, nullptr);
  ok->gameObject().getComponent<engine::Button>()->click();
  EXPECT_EQ(popup->clicked, (Strings{"OkButton"}));
  // The button itself still fires while the window is locked; it is the window that drops the
  // click.
  popup->Lock();
  ok->gameObject().getComponent<engine::Button>()->click();
  EXPECT_EQ(popup->clicked.size(), 1u);
  popup->UnLock();

  // A tap beside the window's content lands on its mask.
  std::size_t mark = NotingWindow::journal().size();
  h().tap({50, 50});
  h().step();
  EXPECT_EQ(journalSince(mark), (Strings{"PopupWindow.OnClickBgMask"}));
  // Only the alpha changes, from the popup's own 0.6 to 0.25; the mask stays black.
  popup->SetWindowAlpha(0.25f);
  EXPECT_EQ(popup->BgAlphaObj()->color, (engine::Color{0, 0, 0, 0.25f}));

  // Destroying the mask leaves the window without one.
  ASSERT_TRUE(popup->HasColliderBg());
  // The mask is destroyed behind the window's back, and the window must notice without a frame in
  // between.
  h().scene().destroy(popup->BgAlphaObj()->gameObject());
  EXPECT_FALSE(popup->HasColliderBg());
}

TEST_F(Windows, HideAllKeepsFixedWindowsAndDestroyAllKeepsDontDestroyOnes) {
  auto* fixed = manager().ShowWindow<FixedWindow>();
  auto* animated = manager().ShowWindow<AnimatedWindow>();  // still locked, entering
  auto* a = manager().ShowWindow<NormalA>();
  // Hiding everything overrides the lock that makes a single HideWindow refuse, so the window
  // still entering goes too.
  manager().HideAllWindow();
  EXPECT_TRUE(manager().IsWindowShown<FixedWindow>());
  EXPECT_FALSE(manager().IsWindowShown<AnimatedWindow>()) << "hidden even though locked";
  EXPECT_FALSE(animated->gameObject().activeSelf());
  EXPECT_FALSE(a->IsShown());

  int destroyed = 0;
  manager().onWindowDestroyImmediate.add([&](BaseWindow*) { ++destroyed; });
  manager().DestroyAllWindow();
  // The two are the animated and the normal window, both hidden by now: being hidden doesn't spare
  // a window, only its don't-destroy setting does.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(manager().GetWindow<FixedWindow>(), fixed);
  EXPECT_TRUE(manager().IsWindowShown<FixedWindow>());
  EXPECT_EQ(manager().GetWindow<NormalA>(), nullptr);
  // The event above fired during the call, but OnDestroyWindow is heard only in the next step, so
  // the mark is taken between the two.
  std::size_t mark = NotingWindow::journal().size();
  h().step();
  auto heard = journalSince(mark);
  // Sorted because the order in which the windows are destroyed isn't part of what is tested.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Strings{"AnimatedWindow.OnDestroyWindow", "NormalA.OnDestroyWindow"}));
}

TEST_F(Windows, CloseAndDestroy) {
  auto* a = manager().ShowWindow<NormalA>();
  manager().HideWindow<NormalA>(false);
  a->Close(true);
  h().step();
  EXPECT_EQ(manager().GetWindow<NormalA>(), a) << "closing a hidden window with animation: no-op";
  // A Ref reads as false once its object is destroyed, which makes it usable where a plain pointer
  // would dangle.
  engine::Ref<BaseWindow> ref = a;
  // Without animation a hidden window can be closed as well, and it counts as gone before any
  // frame has passed.
  a->Close(false);
  EXPECT_FALSE(ref);
  EXPECT_EQ(manager().GetWindow<NormalA>(), nullptr);

  h().log().clear();
  // Destroying or resetting an absent window is only logged, so callers needn't check first.
  manager().DestroyWindow<NormalA>();
  manager().ResetWindow<NormalA>();
  EXPECT_TRUE(h().log().contains("the window is not exist, can't destroy it! window = NormalA"));
  EXPECT_TRUE(h().log().contains("the window is not exist, can't reset it! window = NormalA"));

  auto* b = manager().ShowWindow<NormalB>();
  engine::Ref<BaseWindow> bRef = b;
  manager().HideWindowAndDestroy<NormalB>();
  // This form doesn't finish within the call: the window is still alive here and gone two steps
  // later.
  EXPECT_TRUE(bRef);
  h().step(2);
  EXPECT_FALSE(bRef);
}

// A shown window destroyed by the scene, not the manager, leaves the manager's maps: its
// class can be shown again, and hiding or destroying it finds nothing stale.
TEST_F(Windows, AShownWindowDestroyedOutsideTheManagerLeavesItsMaps) {
  // Each pass destroys a shown window through the scene and then takes a different next step. Only
  // "hide" and "destroy" call the manager before the window is shown again; "show" goes straight
  // to it.
  for (const char* afterwards : {"show", "hide", "destroy"}) {
    SCOPED_TRACE(afterwards);
    auto* a = manager().ShowWindow<NormalA>(false);
    ASSERT_NE(a, nullptr);
    h().engine().scene().destroy(a->gameObject());
    h().step();
    EXPECT_FALSE(manager().IsWindowShown<NormalA>());
    EXPECT_EQ(manager().GetWindow<NormalA>(), nullptr);
    EXPECT_EQ(manager().GetCurrentTopWindow(), nullptr);
    if (std::string_view(afterwards) == "hide") manager().HideWindow<NormalA>(false);
    if (std::string_view(afterwards) == "destroy") manager().DestroyWindow<NormalA>();
    // This must build a new window. A leftover entry for the old one would be returned as already
    // shown.
    auto* again = manager().ShowWindow<NormalA>(false);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsShown());
    EXPECT_TRUE(manager().IsWindowShown<NormalA>());
    EXPECT_EQ(manager().GetCurrentTopWindow(), again);
    // Leaves no window behind, so the next pass starts from the same state.
    manager().DestroyWindow<NormalA>();
    h().step();
  }
}

TEST_F(Windows, AWindowWithoutATemplateIsAnErrorAndNothingElseChanges) {
  h().log().clear();
  // The template's path is known but nothing can be loaded from it, so both the load and the
  // creation report an error.
  EXPECT_EQ(manager().ShowWindow<MissingTemplateWindow>(), nullptr);
  EXPECT_TRUE(h().log().contains(
      "Loaded window prefab is null! window = MissingTemplateWindow, prefabPath = "
      "UIPrefabs/Nowhere"));
  EXPECT_TRUE(h().log().contains("CreateWindow() failed! window = MissingTemplateWindow"));
  // This one fails a stage earlier, as the class gives no path to load from.
  EXPECT_EQ(manager().ShowWindow<UnnamedWindow>(), nullptr);
  EXPECT_TRUE(
      h().log().contains("can't get windowPrefabPath from Attribute! windowId = UnnamedWindow"));
  EXPECT_NE(manager().ShowWindow<NormalA>(), nullptr) << "the others still open";
}

TEST_F(Windows, GetWindowCreatesOrShowsOnlyWhenAsked) {
  EXPECT_EQ(manager().GetWindow<NormalA>(), nullptr);
  // With no window yet, the first flag alone both creates and shows it.
  auto* a = manager().GetWindow<NormalA>(true, false);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsShown());
  manager().HideWindow<NormalA>(false);
  // The same flags on an existing hidden window only return it; it takes the second flag to show
  // it again.
  EXPECT_EQ(manager().GetWindow<NormalA>(true, false), a);
  EXPECT_FALSE(a->IsShown());
  EXPECT_EQ(manager().GetWindow<NormalA>(false, true), a);
  EXPECT_TRUE(a->IsShown());
}

TEST_F(Windows, ADelayedShowWaitsAndANegativeDelayCountsAsNone) {
  // Even without a delay the show isn't done inside the call; it happens in the next step.
  manager().ShowWindowDelay<NormalA>(-1);
  EXPECT_FALSE(manager().IsWindowShown<NormalA>());
  h().step();
  EXPECT_TRUE(manager().IsWindowShown<NormalA>());
  manager().ShowWindowDelay<NormalB>(0.5f);
  // 0.4 seconds fall short of the 0.5 asked for, and the further 0.2 bring the total to 0.6.
  h().stepSeconds(0.4);
  EXPECT_FALSE(manager().IsWindowShown<NormalB>());
  h().stepSeconds(0.2);
  EXPECT_TRUE(manager().IsWindowShown<NormalB>());
}

TEST_F(Windows, EveryWindowHearsALanguageRefresh) {
  manager().ShowWindow<NormalA>();
  // NormalB is loaded but has never been shown, and it must still get the new language, or it
  // would open with old texts.
  manager().PreLoadWindow<NormalB>();
  std::size_t mark = NotingWindow::journal().size();
  manager().RefreshAllWindowsLanguage();
  EXPECT_EQ(journalSince(mark),
            (Strings{"NormalA.OnRefreshLanguage", "NormalB.OnRefreshLanguage"}));
}

}  // namespace
