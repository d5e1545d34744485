// The UI tools: deep search, parenting, layers, canvas orders, masks, and the pointer-event
// listener.

#include "ui/core/ui_tools.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "testing/harness.h"
#include "ui/ui_event_listener.h"

#include <gtest/gtest.h>

using Game::UI::Core::UITools;

namespace {

// Gives each test a fresh harness and scene, with short helpers for building named hierarchies and
// canvases with a chosen sorting order.
class Tools : public ::testing::Test {
 protected:
  engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr) {
    return h.scene().createObject(name, parent ? &parent->transform() : nullptr);
  }
  engine::Canvas& canvas(engine::GameObject& go, int order) {
    go.addComponent<engine::RectTransform>();
    auto& c = go.addComponent<engine::Canvas>();
    c.sortingOrder = order;
    return c;
  }
  engine::testing::Harness h;
};

TEST_F(Tools, DeepSearchPrefersADirectChildThenTheFirstSubtree) {
  auto& root = make("root");
  auto& first = make("first", &root);
  auto& second = make("second", &root);
  auto& third = make("third", &root);
  auto& deepInFirst = make("x", &make("inner", &first));
  make("x", &third);
  // Two objects are named x. The one under first/inner is a level deeper than the one under third,
  // yet it wins because the search finishes one child's subtree before going on to the next.
  EXPECT_EQ(UITools::FindDeepChild(&root, "x"), &deepInFirst.transform());
  // Added last, but now found first: direct children are tried before any subtree is entered.
  auto& direct = make("x", &root);
  EXPECT_EQ(UITools::FindDeepChild(&root, "x"), &direct.transform());
  // A path works from any depth: root has no child called inner, so the match is made from first.
  EXPECT_EQ(UITools::FindDeepChild(&root, "inner/x"), &deepInFirst.transform());
  // Inactive branches are searched as well.
  second.setActive(false);
  auto& hidden = make("hidden", &second);
  EXPECT_EQ(UITools::FindDeepChild(&root, "hidden"), &hidden.transform());
  EXPECT_EQ(UITools::FindDeepChild(&root, ""), nullptr);
  EXPECT_EQ(UITools::FindDeepChild(nullptr, "x"), nullptr);
  // The typed form returns a component of the object found, and this x has no Canvas.
  EXPECT_EQ(UITools::FindDeepChild<engine::Canvas>(&root, "x"), nullptr);
}

TEST_F(Tools, ParentingKeepsLocalValuesUnlessAskedToResetAndCanPassTheLayerOn) {
  auto& oldParent = make("old");
  oldParent.transform().setPosition({500, 0, 0});
  auto& child = make("child", &oldParent);
  child.transform().setLocalPosition({10, 0, 0});
  make("grandchild", &child);
  auto& target = make("target");
  target.transform().setPosition({-100, 0, 0});
  target.setLayer(5);
  // The local position (10, 0, 0) is kept, so the child moves in the world from x = 510 under the
  // old parent to x = -90 under the target.
  UITools::AddChildToTarget(&target.transform(), &child.transform());
  EXPECT_EQ(child.transform().localPosition(), (engine::Vec3{10, 0, 0}));
  EXPECT_EQ(child.layer(), 0);
  // A scale other than 1 makes the reset in the next call visible.
  child.transform().setLocalScale({2, 2, 2});
  UITools::AddChildToTarget(&target.transform(), &child.transform(), true, true);
  EXPECT_EQ(child.transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(child.transform().localScale(), (engine::Vec3{1, 1, 1}));
  // The layer is checked on the grandchild, since it has to reach the whole subtree and not just
  // the object being moved.
  EXPECT_EQ(child.transform().child(0)->gameObject().layer(), 5);
  UITools::SetLayer(&child.transform(), "Default");
  EXPECT_EQ(child.transform().child(0)->gameObject().layer(), 0);
  UITools::SetLayer(&child.transform(), "No Such Layer");
  EXPECT_EQ(child.layer(), 0);
}

TEST_F(Tools, CanvasOrdersAreReadAndRenumberedFromAMinimum) {
  auto& window = make("window");
  // With no canvas in the tree the highest order reads as -1 and the canvas lookup returns null.
  EXPECT_EQ(UITools::GetTargetMaxPanelDepth(&window, true), -1);
  EXPECT_EQ(UITools::GetPanelDepthMaxMin(&window, true), nullptr);
  auto& a = canvas(window, 5);
  auto& b = canvas(make("b", &window), 0);
  auto& c = canvas(make("c", &window), 9);
  EXPECT_EQ(UITools::GetTargetMaxPanelDepth(&window, true), 9);
  // Passing false asks for the canvas with the lowest order, here b with 0.
  EXPECT_EQ(UITools::GetPanelDepthMaxMin(&window, false), &b.gameObject());
  c.gameObject().setActive(false);
  // With false, inactive objects are left out, so c's 9 no longer counts and a's 5 is the highest.
  EXPECT_EQ(UITools::GetTargetMaxPanelDepth(&window, false), 5);
  // Canvases are numbered by their old orders, not by their place in the hierarchy: 0, 5 and 9
  // become 100, 101 and 102. The stacking stays the same and the gaps close.
  UITools::SetTargetMinPanelDepth(&window, 100);
  EXPECT_EQ(a.sortingOrder, 101);
  EXPECT_EQ(b.sortingOrder, 100);
  EXPECT_EQ(c.sortingOrder, 102) << "inactive canvases are renumbered too";
}

TEST_F(Tools, TheMaskIsMadeOnceAsTheFirstChildOfTheLowestCanvas) {
  auto& window = make("window");
  canvas(window, 3);
  auto& low = make("low", &window);
  canvas(low, 1);
  make("content", &low);
  bool isNew = false;
  // The mask goes under the child canvas with order 1, not under the window's own with order 3. It
  // is placed ahead of the content that was already there.
  auto* mask = UITools::AddBgColliderToTarget(&window, false, isNew, 0.6f);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(mask->name(), "_WindowBg");
  EXPECT_EQ(mask->transform().parent(), &low.transform());
  EXPECT_EQ(mask->transform().siblingIndex(), 0);
  auto* image = mask->getComponent<engine::Image>();
  EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 0.6f}));
  EXPECT_TRUE(image->raycastTarget);
  // An existing mask is returned as it is, and isNew is written on every call, so one variable can
  // serve several calls.
  EXPECT_EQ(UITools::AddBgColliderToTarget(&window, true, isNew, 0.6f), mask);
  EXPECT_FALSE(isNew);

  auto& plain = make("plain");
  // Without a canvas the mask hangs directly under the target. When a transparent mask is asked
  // for, the alpha of 0.6 is ignored.
  auto* clear = UITools::AddBgColliderToTarget(&plain, true, isNew, 0.6f);
  EXPECT_EQ(clear->transform().parent(), &plain.transform());
  EXPECT_EQ(clear->getComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0}));
}

TEST_F(Tools, FillingStretchesARectangleOverItsParent) {
  auto& parent = make("parent");
  parent.addComponent<engine::RectTransform>().setSizeDelta({300, 200});
  auto& child = make("child", &parent);
  auto& rt = child.addComponent<engine::RectTransform>();
  child.transform().setLocalPosition({40, 40, 0});
  // The child's offset of 40 must disappear: its corners become those of the 300 x 200 parent
  // centred on the origin, from (-150, -100) to (150, 100).
  UITools::FillInCanvas(&rt);
  engine::Vec3 c[4];
  rt.worldCorners(c);
  EXPECT_EQ(c[0], (engine::Vec3{-150, -100, 0}));
  EXPECT_EQ(c[2], (engine::Vec3{150, 100, 0}));
  EXPECT_EQ(UITools::FindUIRoot(&child), nullptr) << "no canvas above";
  auto& root = make("canvas");
  canvas(root, 0);
  // The root is found by walking up through the ancestors, so putting the parent under a canvas is
  // enough for the child.
  UITools::AddChildToTarget(&root.transform(), &parent.transform());
  EXPECT_EQ(UITools::FindUIRoot(&child), &root.transform());
}

TEST_F(Tools, TheListenerTurnsPointerEventsIntoCallbacks) {
  auto& c = make("canvas");
  canvas(c, 0);
  auto& box = make("box", &c);
  box.addComponent<engine::RectTransform>().setSizeDelta({200, 200});
  // Centred here, the box spans x from 440 to 640 and y from 860 to 1060, so the drag to (600,
  // 960) below never leaves it.
  box.transform().setPosition({540, 960, 0});
  box.addComponent<engine::Image>().raycastTarget = true;
  auto* listener = Game::UI::UIEventListener::Get(&box);
  EXPECT_EQ(Game::UI::UIEventListener::Get(&box), listener);
  EXPECT_EQ(Game::UI::UIEventListener::Get(nullptr), nullptr);
  std::vector<std::string> heard;
  listener->onClick = [&](engine::GameObject*, engine::PointerEvent&) { heard.push_back("old"); };
  // Assigning again replaces the earlier callback, so "old" is never heard.
  listener->onClick = [&](engine::GameObject* go, engine::PointerEvent&) {
    heard.push_back("click " + go->name());
  };
  listener->onPress = [&](engine::GameObject*, bool down, engine::PointerEvent&) {
    heard.push_back(down ? "down" : "up");
  };
  listener->onBeginDrag = [&](engine::GameObject*, engine::PointerEvent&) {
    heard.push_back("begin");
  };
  listener->onEndDrag = [&](engine::GameObject*, engine::PointerEvent&) { heard.push_back("end"); };
  h.tap({540, 960});
  h.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click box"}));
  heard.clear();
  h.pointerDown({540, 960});
  h.step();
  h.pointerMove({600, 960});
  h.step();
  h.pointerUp({600, 960});
  h.step();
  // A drag suppresses the click even though the pointer is released over the same box, and the
  // release is reported before the end of the drag.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

}  // namespace
