// The UI drawn through a camera, the canvases' hit-testers, sorting across canvas
// hierarchies, layers, keyframed curves and the back key.

#include "engine/animation_curve.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/platform.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

// Counts the frames in which the back key reads as newly pressed, so a press that lasted several
// frames would be counted more than once.
class BackKeyProbe : public Component {
  ENGINE_COMPONENT(BackKeyProbe)
 public:
  int presses = 0;

 protected:
  void onUpdate() override {
    if (engine().input().keyDown(Key::Back)) ++presses;
  }
};

ENGINE_DESCRIBE(BackKeyProbe) {}

// A UI root 5000 units out keeps about a twentieth of a pixel of float precision.
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
}

class UiCamera : public ::testing::Test {
 protected:
  // A UI root far from the game's world: a camera looking at it and a root canvas drawn
  // through that camera.
  void SetUp() override {
    auto& root = h.scene().createObject("UI Root");
    root.transform().setPosition({5000, 0, 0});
    auto& eye = h.scene().createObject("UICamera", &root.transform());
    camera = &eye.addComponent<Camera>();
    // The size is half of the visible height: 2 * 9.6 = 19.2 units over 1920 pixels.
    camera->setOrthographicSize(9.6f);  // 100 screen pixels per world unit
    auto& canvasGo = h.scene().createObject("Canvas", &root.transform());
    canvasGo.addComponent<RectTransform>();
    canvas = &canvasGo.addComponent<Canvas>();
    canvas->worldCamera = camera;
    // One frame runs so that the canvas has been placed before a test converts points through it.
    h.step();
  }
  // A 200 x 200 image at the UI position (x, y) from the canvas centre.
  GameObject& image(GameObject& parent, std::string name, Vec2 at) {
    auto& go = h.scene().createObject(std::move(name), &parent.transform());
    go.addComponent<RectTransform>().setSizeDelta({200, 200});
    // Positions are in the canvas's own units, one for each screen pixel here; the canvas's scale
    // turns them into world units.
    go.transform().setLocalPosition({at.x, at.y, 0});
    go.addComponent<Image>();
    return go;
  }
  // What the next frame draws.
  DrawList frame() {
    // Steps the engine by one frame, so calling this also moves the game on. The list is copied
    // because the presenter only lends it, and the presenter is cleared afterwards because it
    // refers to the local list, which is gone once this returns.
    DrawList list;
    h.engine().setPresenter([&list](const DrawList& f) { list = f; });
    h.step();
    h.engine().setPresenter({});
    return list;
  }

  engine::testing::Harness h;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiCamera, ACanvasDrawnThroughItsCameraCoversTheScreenWhereverTheCameraIs) {
  // The centre of the screen is (540, 960), so the image's centre lands on (100, 100) and its 200
  // units reach from 0 to 200 on both axes.
  auto& box = image(canvas->gameObject(), "box", {-440, -860});
  DrawList list = frame();
  ASSERT_EQ(list.items.size(), 1u);
  expectNear(list.items[0].quad.corners[0], {0, 0});
  expectNear(list.items[0].quad.corners[2], {200, 200});
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {100, 100}), &box);

  // The canvas follows its camera: moving the camera keeps the UI where it was on screen.
  camera->transform().setPosition({-3, 7, -20});
  h.step();
  expectNear(frame().items[0].quad.corners[0], {0, 0});
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {100, 100}), &box);
  // 19.2 world units over 1920 pixels make each canvas unit 0.01 of a world unit.
  EXPECT_FLOAT_EQ(canvas->transform().lossyScale().x, 0.01f);
}

// The canvas is placed again only when something it depends on moved; each of these changes
// must still be followed on the next frame.
TEST_F(UiCamera, TheCanvasFollowsEveryChangeItsPlacementDependsOn) {
  image(canvas->gameObject(), "box", {-440, -860});
  // The screen size belongs to the platform rather than to this fixture's engine, so it is put
  // back at the end for the tests that follow.
  const auto saved = platform::screenSize();
  // The changes are not undone in between: each one is made on top of those before it.
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"the camera moves",
       [&] {
         camera->transform().setPosition({-3, 7, -20});
       }},
      {"the camera turns", [&] { camera->transform().setRotation(Quat::euler(0, 0, 30)); }},
      {"the camera zooms", [&] { camera->setOrthographicSize(19.2f); }},
      {"the UI root moves",
       [&] {
         // Moves the parent alone; the camera is carried along while its local position stays the
         // same.
         camera->transform().parent()->setPosition({0, 5000, 0});
       }},
      {"the canvas is moved by hand",
       [&] {
         // The placement owns the canvas's position, so a value set by hand is overwritten on the
         // next frame.
         canvas->transform().setLocalPosition({1, 2, 3});
       }},
      {"the screen changes size",
       [&] {
         platform::setScreenSize({1080, 2400});
       }},
  };
  for (const auto& c : changes) {
    // Names the change in the message of a failing check, which would otherwise show the same line
    // for all of them.
    SCOPED_TRACE(c.change);
    c.make();
    h.step();
    // The box keeps its place from the screen's centre.
    const auto screen = platform::screenSize();
    // The box's corner lies 540 and 960 units from the centre. On the 1080 x 1920 screen that is
    // (0, 0); at a height of 2400 it is (0, 1200 - 960) = (0, 240).
    expectNear(frame().items[0].quad.corners[0], {static_cast<float>(screen.width) / 2 - 540,
                                                  static_cast<float>(screen.height) / 2 - 960});
  }
  platform::setScreenSize(saved);
}

TEST_F(UiCamera, WorldScreenAndUiPointsConvertThroughAnyCamera) {
  auto& game = h.scene().createObject("Main Camera");
  game.setTag("MainCamera");
  game.transform().setPosition({540, 960, -100});
  auto& gameCamera = game.addComponent<Camera>();
  Vec3 world{270, 480, 0};
  // The game's camera stands over the middle of the screen at one world unit to a pixel, so x and
  // y come out unchanged. The depth is kept in z, which the conversion back to a world point
  // needs.
  Vec3 screen = gameCamera.worldToScreenPoint(world);
  expectNear(screen.xy(), {270, 480});
  Vec3 ui = camera->screenToWorldPoint(screen);
  expectNear(canvas->worldToScreenPoint(ui).xy(), {270, 480});
  // (270 - 540) / 100 = -2.7 and (480 - 960) / 100 = -4.8, added to the UI camera's place at x
  // 5000.
  expectNear(ui.xy(), {5000 - 2.7f, -4.8f});
  expectNear(Canvas::screenPointOf(canvas->gameObject(), ui).xy(), {270, 480});
  // An object outside every canvas keeps its world point.
  expectNear(Canvas::screenPointOf(game, world).xy(), world.xy());
}

TEST_F(UiCamera, TheHitTesterDecidesWhatTheCanvasTakes) {
  auto& box = image(canvas->gameObject(), "box", {0, 0});
  // A canvas without a hit-tester still takes hits, as the tests above rely on. Once one is added,
  // its settings decide.
  auto& raycaster = canvas->gameObject().addComponent<GraphicRaycaster>();
  EXPECT_TRUE(raycaster.ignoreReversedGraphics);
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box);

  raycaster.setEnabled(false);
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), nullptr) << "no events get through";
  raycaster.setEnabled(true);

  // Seen from behind.
  box.transform().setLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), nullptr);
  raycaster.ignoreReversedGraphics = false;
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box);
  box.transform().setLocalEulerAngles({0, 0, 0});

  // A collider between the camera and the canvas blocks only when asked to.
  auto& wall = h.scene().createObject("wall");
  // The third value is the depth in front of the camera. At 50 the wall stands before the canvas
  // and at 150 behind it, and it covers the tested point in both places.
  wall.transform().setPosition(camera->screenToWorldPoint({540, 960, 50}));
  wall.addComponent<BoxCollider>().size = {10, 10, 1};
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box);
  raycaster.blockingObjects = GraphicRaycaster::BlockingObjects::TwoD;
  // The wall is a 3D collider, so asking for 2D blockers does not make it count.
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box) << "no 2D physics";
  raycaster.blockingObjects = GraphicRaycaster::BlockingObjects::ThreeD;
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), nullptr);
  // Behind the canvas it blocks nothing.
  wall.transform().setPosition(camera->screenToWorldPoint({540, 960, 150}));
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box);
}

TEST_F(UiCamera, ANestedCanvasIsTestedByItsOwnHitTesterOrTheNearestAbove) {
  auto& window = h.scene().createObject("Window", &canvas->transform());
  window.addComponent<RectTransform>();
  auto& windowCanvas = window.addComponent<Canvas>();
  windowCanvas.overrideSorting = true;
  auto& box = image(window, "box", {0, 0});
  auto& rootTester = canvas->gameObject().addComponent<GraphicRaycaster>();
  rootTester.setEnabled(false);
  // The window's canvas has no tester of its own, so the disabled one on the root canvas speaks
  // for it.
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), nullptr);
  // With its own tester the window no longer depends on the root's, which is still disabled.
  window.addComponent<GraphicRaycaster>();
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &box);
}

TEST_F(UiCamera, CanvasesOfDifferentWindowsSortBySortingOrderNotByHierarchy) {
  // The return type is spelled out because a lambda would otherwise deduce a plain object and
  // return a copy instead of the one in the scene.
  auto window = [&](std::string name, int order) -> GameObject& {
    auto& w = h.scene().createObject(std::move(name), &canvas->transform());
    w.addComponent<RectTransform>();
    auto& c = w.addComponent<Canvas>();
    c.overrideSorting = true;
    c.sortingOrder = order;
    return w;
  };
  auto& first = window("first", 102);
  auto& second = window("second", 100);
  auto& inner = h.scene().createObject("inner", &second.transform());
  inner.addComponent<RectTransform>();
  auto& innerCanvas = inner.addComponent<Canvas>();
  innerCanvas.overrideSorting = true;
  // Inner lies under the window at 100 but sorts at 103, so it must come out above the window at
  // 102 and not be held to its parent's place.
  innerCanvas.sortingOrder = 103;
  image(first, "a", {0, 0}).getComponent<Image>()->color = {1, 0, 0, 1};
  image(second, "b", {0, 0}).getComponent<Image>()->color = {0, 1, 0, 1};
  auto& c = image(inner, "c", {0, 0});
  c.getComponent<Image>()->color = {0, 0, 1, 1};
  DrawList list = frame();
  // Items are drawn from first to last, so the highest order comes last. The three images share
  // one spot and are told apart by colour.
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].quad.color, (Color{0, 1, 0, 1})) << "second, at 100";
  EXPECT_EQ(list.items[1].quad.color, (Color{1, 0, 0, 1})) << "first, at 102";
  EXPECT_EQ(list.items[2].quad.color, (Color{0, 0, 1, 1})) << "inner, at 103";
  // The hit goes to what is drawn on top, so hit-testing has to use the same order as drawing.
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {540, 960}), &c);
}

TEST(Layers, NamesAndNumbers) {
  EXPECT_EQ(layerFromName("Default"), 0);
  EXPECT_EQ(layerFromName("UI"), kUiLayer);
  // An unknown name gives -1 rather than 0, because 0 is the Default layer. In the other
  // direction, a number without a name gives an empty string.
  EXPECT_EQ(layerFromName("ui"), -1) << "names compare exactly";
  EXPECT_EQ(layerFromName(""), -1);
  EXPECT_EQ(layerName(5), "UI");
  EXPECT_EQ(layerName(3), "");
  EXPECT_EQ(layerName(32), "");
}

TEST(Curve, KeysInterpolateWithTheirTangentsAndHoldOutsideTheirRange) {
  // A curve without keys is 0 everywhere, and one with a single key holds that key's value at any
  // time.
  EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{0, 3, 0, 0}}).evaluate(9), 3);

  // From (0, 0) to (2, 4) the slope is 2, so 0.5 gives 1. Outside the keys the end values hold: -1
  // gives 0, and 3 gives 4 rather than 6.
  AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.evaluate(3), 4);

  AnimationCurve ease = AnimationCurve::easeInOut();
  EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
  // 3 * 0.25² - 2 * 0.25³ = 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, 1e-6);  // smoothstep: flat at the ends

  // A steep slope into the last key overshoots before it lands.
  AnimationCurve back({{1, 1, 0, 0}, {0, 0, 4, 4}});
  EXPECT_EQ(back.keyCount(), 2);
  EXPECT_EQ(back.keys().front().time, 0) << "kept in time order";
  EXPECT_GT(back.evaluate(0.6f), 1);
  EXPECT_FLOAT_EQ(back.evaluate(1), 1);
  // A key added later is sorted in by its time, so it lands between the two others, and the curve
  // passes through its value exactly.
  back.addKey({0.5f, 2, 0, 0});
  EXPECT_FLOAT_EQ(back.evaluate(0.5f), 2);
  EXPECT_EQ(back.keys()[1].time, 0.5f);
}

TEST(BackKey, EscapeOrAndroidBackReachesComponentsAsOneFramePress) {
  engine::testing::Harness h;
  auto& probe = h.scene().createObject("probe").addComponent<BackKeyProbe>();
  h.key(Key::Back);
  // Three frames run after a single key event; a key that still read as pressed in the later ones
  // would bring the count to 3.
  h.step(3);
  EXPECT_EQ(probe.presses, 1);
}

TEST(RectOffsets, SettingACornerOffsetMovesThatCornerAlone) {
  engine::testing::Harness h;
  auto& parent = h.scene().createObject("parent");
  parent.addComponent<RectTransform>().setSizeDelta({1000, 2000});
  auto& child = h.scene().createObject("child", &parent.transform());
  auto& rt = child.addComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the child exactly as large as its
  // parent, so the offsets start at zero.
  rt.setAnchorMin({0, 0});
  rt.setAnchorMax({1, 1});
  rt.setSizeDelta({0, 0});
  rt.setOffsetMin({0, 44});
  // Must leave the offset set just before as it was, although both are kept through the same size
  // and position.
  rt.setOffsetMax({0, -44});
  expectNear(rt.offsetMin(), {0, 44});
  expectNear(rt.offsetMax(), {0, -44});
  Rect r = rt.rect();
  // 44 units come off at either end, 88 in all. The two shift the middle by 22 in opposite
  // directions, so the anchored position ends at zero.
  EXPECT_FLOAT_EQ(r.height, 2000 - 88);
  EXPECT_FLOAT_EQ(r.width, 1000);
  expectNear(rt.anchoredPosition(), {0, 0});
}

}  // namespace
