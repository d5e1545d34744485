// Finding or building the UI root, its camera and the window roots; windows placed under the
// root in the scene; coordinates between the game and the UI.

#include "engine/physics/camera.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_resource_define.h"
#include "window_fixture.h"

#include <fstream>

using Game::UI::UIWindowType;

namespace {

// The scene starts without a UI root, and buildUiRoot() is called by the tests that want one. The
// searches for the root, its camera and its canvas run when manager() first creates the singleton,
// so a test has to finish arranging the scene before that call.
class UiRoot : public WindowTest {};

TEST_F(UiRoot, AnObjectNamedUiRootWinsOverOtherRootCanvases) {
  // The rival comes first in the scene and would satisfy the fallback rule, being the parent of a
  // root canvas. The name "UI Root" therefore has to win on its own, not through creation order.
  auto& other = h().scene().createObject("Holder");
  auto& otherCanvas = h().scene().createObject("Canvas", &other.transform());
  otherCanvas.addComponent<engine::RectTransform>();
  otherCanvas.addComponent<engine::Canvas>();
  auto& root = buildUiRoot();
  EXPECT_EQ(manager().uiRoot(), &root.transform());
  EXPECT_TRUE(root.persistent()) << "the UI root outlives scene loads";
  EXPECT_TRUE(manager().gameObject().persistent());
  EXPECT_EQ(manager().uiCamera()->gameObject().name(), "UICamera");
  EXPECT_EQ(manager().Root()->gameObject().name(), "Canvas");
}

TEST_F(UiRoot, WithoutOneTheParentOfARootCanvasIsTakenUnlessItsTagIsExcluded) {
  auto make = [&](const char* parentName, const char* tag, bool second) -> engine::GameObject& {
    auto& parent = h().scene().createObject(parentName);
    auto& canvas = h().scene().createObject("Canvas", &parent.transform());
    // The tag sits on the canvas, while the object expected back is the canvas's parent.
    canvas.setTag(tag);
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    if (second) {  // a later child with a canvas is not the root canvas
      auto& later = h().scene().createObject("Second", &parent.transform());
      later.addComponent<engine::RectTransform>();
      later.addComponent<engine::Canvas>();
    }
    return parent;
  };
  make("Excluded", "Loading", false);
  auto& chosen = make("Chosen", "Untagged", true);
  // The list is shared static state. It has to be filled before the first manager() call, which
  // does the search, and emptied afterwards so that later tests in the same process don't inherit
  // the exclusion.
  Game::UI::UIResourceDefine::excludeTagsForUIRoot = {"Loading"};
  EXPECT_EQ(manager().uiRoot(), &chosen.transform());
  Game::UI::UIResourceDefine::excludeTagsForUIRoot.clear();
  EXPECT_EQ(manager().Root()->gameObject().name(), "Canvas");
  EXPECT_EQ(manager().uiCamera(), nullptr) << "no camera is no failure";
}

TEST_F(UiRoot, WithNeitherTheTemplateIsClonedAndATopLevelCanvasIsPassedOver) {
  // This canvas has no parent that could serve as the UI root, so the search goes on to the
  // template.
  auto& game = h().scene().createObject("GameCanvas");
  game.addComponent<engine::RectTransform>();
  game.addComponent<engine::Canvas>();
  std::filesystem::create_directories(resources_ / "UIPrefabs");
  // The ids tie the parts together: the camera component is number 2 and the canvas's worldCamera
  // refers to 2, which is why the root canvas ends up drawn by the UI camera.
  std::ofstream(resources_ / "UIPrefabs" / "UI Root.template.json") << R"({"object": {
    "name": "UI Root", "position": [-5000, 0, 0],
    "children": [
      {"id": 1, "name": "UICamera", "components": [{"type": "Camera", "id": 2}]},
      {"name": "Canvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"worldCamera": {"ref": 2}}}]}]}})";
  // The harness was built over this folder before the file existed, so the new template has to be
  // picked up before manager() asks for it.
  h().engine().resources().rescan();
  auto* root = manager().uiRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->gameObject().name(), "UI Root");
  EXPECT_EQ(manager().Root()->drawingCamera(), manager().uiCamera());
}

TEST_F(UiRoot, NoRootAtAllIsAnError) {
  h().log().clear();
  // Called for its side effect: creating the manager runs the search that logs the error.
  manager();
  EXPECT_TRUE(h().log().contains("UIManager : Can not find UIRoot!"));
}

TEST_F(UiRoot, ARootWithoutACanvasChildIsAnError) {
  // The name alone settles the root, so the failure moves on to the next step, the search for a
  // canvas below it.
  h().scene().createObject("UI Root");
  h().log().clear();
  manager();
  EXPECT_TRUE(h().log().contains("UIManager : Can not find Canvas Root!"));
}

TEST_F(UiRoot, TypeRootsAreMadeOnceStretchedOverTheRootCanvasOnItsLayer) {
  buildUiRoot();
  auto* popup = manager().GetTargetWindowRoot(UIWindowType::Popup);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(manager().GetTargetWindowRoot(UIWindowType::Popup), popup);
  EXPECT_EQ(popup->gameObject().name(), "PopupRoot");
  EXPECT_EQ(manager().GetTargetWindowRoot(UIWindowType::Popup2)->gameObject().name(), "Popup2Root");
  EXPECT_EQ(popup->parent(), &manager().Root()->transform());
  EXPECT_EQ(popup->gameObject().layer(), 5);
  auto* rect = popup->gameObject().getComponent<engine::RectTransform>();
  // The stretched rectangle has no size of its own; 1080 by 1920 is the size of the root canvas.
  EXPECT_EQ(rect->rect().width, 1080);
  EXPECT_EQ(rect->rect().height, 1920);
  EXPECT_EQ(manager().GetTargetWindowBaseDepth(UIWindowType::Top2), 800);
  // 7 is not a window type. The depth falls back to 1 and the root to null, so a caller has to
  // check the root before using it.
  EXPECT_EQ(manager().GetTargetWindowBaseDepth(static_cast<UIWindowType>(7)), 1);
  EXPECT_EQ(manager().GetTargetWindowRoot(static_cast<UIWindowType>(7)), nullptr);
}

TEST_F(UiRoot, AWindowPlacedUnderTheRootIsAdoptedButNotShown) {
  auto& root = buildUiRoot();
  // Child 1 is the canvas, because buildUiRoot() adds the camera first. The window component and
  // the position must be in place before manager() runs, since adoption happens while the manager
  // is created.
  auto& placed = h().scene().instantiate(
      *h().engine().resources().load<engine::Template>("UIPrefabs/TwoCanvases"),
      root.transform().child(1));
  auto& window = placed.template addComponent<PopupWindow>();
  placed.transform().setLocalPosition({7, 0, 0});
  manager();
  EXPECT_EQ(manager().GetWindow<PopupWindow>(), &window);
  EXPECT_FALSE(manager().IsWindowShown<PopupWindow>());
  // Adoption already assigns the Popup base depth and builds the mask, even though the window has
  // not been shown.
  EXPECT_EQ(window.MinPanelDepth(), 300);
  EXPECT_TRUE(window.HasColliderBg());
  EXPECT_EQ(window.transform().parent()->gameObject().name(), "PopupRoot");
  EXPECT_EQ(window.transform().localPosition().x, 7) << "kept where it was placed";
}

TEST_F(UiRoot, PointsOfTheGameBecomePointsOfTheUi) {
  buildUiRoot();
  auto& game = h().scene().createObject("Main Camera");
  game.setTag("MainCamera");
  // The camera is centred on (540, 960), so x = 540 is the dividing line for IsLeft, and the
  // comparison is strict: 539 is left, 540 is not.
  game.transform().setPosition({540, 960, -100});
  game.addComponent<engine::Camera>();
  EXPECT_FALSE(manager().IsLeft({540, 300, 0})) << "the middle is not left";
  EXPECT_TRUE(manager().IsLeft({539, 300, 0}));
  // The centre of the game's view maps to the centre of the UI's view, and the UI root stands at x
  // = -5000. The z comes from the root canvas, not from the point.
  engine::Vec3 ui = manager().TranslatePoint({540, 960, 0});
  EXPECT_NEAR(ui.x, -5000, 0.01);
  EXPECT_NEAR(ui.y, 0, 0.01);
  EXPECT_EQ(ui.z, manager().Root()->transform().position().z);
  engine::Vec3 converted = Game::UI::UIManager::ConvertWorldPosToUIPos({0, 0, 0});
  // The origin lies 540 left of the game camera's centre and 960 below it, so the result is -5000
  // - 540 = -5540 and 0 - 960 = -960.
  EXPECT_NEAR(converted.x, -5540, 0.05);
  EXPECT_NEAR(converted.y, -960, 0.05);
}

}  // namespace
