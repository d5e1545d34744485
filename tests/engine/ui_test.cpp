/*
 * Tests the engine's user interface from outside: pointer hits and their events, button bindings,
 * anchored rectangles and grids, nested canvases and the draw list. The tests build objects in the
 * harness's scene, queue pointer input or change a component, and then look at the outcome.
 * Pointer events and the frame's own layout pass need a step of the harness before they show,
 * whereas raycast(), click() and a direct layout() answer at once. Small recording components turn
 * the calls they receive into lists, so a test can compare both what happened and in which order.
 */
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

// Notes every pointer event it receives.
class Probe : public Component,
              public PointerClickHandler,
              public PointerDownHandler,
              public PointerUpHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
  ENGINE_COMPONENT(Probe)
 public:
  // Kept in order of arrival, so one comparison with the whole vector also proves that nothing
  // extra came.
  std::vector<std::string> events;
  void onPointerClick(PointerEvent&) override { events.push_back("click"); }
  void onPointerDown(PointerEvent&) override { events.push_back("down"); }
  void onPointerUp(PointerEvent&) override { events.push_back("up"); }
  void onBeginDrag(PointerEvent&) override { events.push_back("begin-drag"); }
  void onDrag(PointerEvent&) override { events.push_back("drag"); }
  void onEndDrag(PointerEvent&) override { events.push_back("end-drag"); }
};

}  // namespace

namespace {

// The body registers no methods, as the tests read `events` directly instead of calling the probe
// by name.
ENGINE_DESCRIBE(Probe) {}

// Notes the pointer entering and leaving its object.
class HoverProbe : public Component, public PointerEnterHandler, public PointerExitHandler {
  ENGINE_COMPONENT(HoverProbe)
 public:
  std::vector<std::string> events;
  void onPointerEnter(PointerEvent&) override { events.push_back("enter"); }
  void onPointerExit(PointerEvent&) override { events.push_back("exit"); }
};

ENGINE_DESCRIBE(HoverProbe) {}

// Gives each test its own harness, since gtest makes a new fixture object for every test; the
// objects the helpers return by reference live in that harness's scene.
class Ui : public ::testing::Test {
 protected:
  GameObject& canvas(int order) {
    auto& go = h.scene().createObject("Canvas");
    go.addComponent<RectTransform>();
    auto& c = go.addComponent<Canvas>();
    c.sortingOrder = order;
    return go;
  }
  // A 400 x 400 panel on a new canvas whose grid places 100 x 100 cells in two columns, with
  // `count` cells appended to `cells`.
  GridLayoutGroup& grid(int count, std::vector<GameObject*>& cells) {
    // The panel is given no position and ends up centred at y = 960, which the corners expected of
    // the bar rely on.
    auto& panel = h.scene().createObject("panel", &canvas(0).transform());
    panel.addComponent<RectTransform>().setSizeDelta({400, 400});
    auto& g = panel.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.constraintCount = 2;
    for (int i = 0; i < count; ++i) {
      auto& cell = h.scene().createObject("cell", &panel.transform());
      cell.addComponent<RectTransform>();
      // The index in `cells` is creation order; the grid goes by sibling order, which a test may
      // change separately.
      cells.push_back(&cell);
    }
    return g;
  }
  // A 200 x 200 image centred at (x, y) of the screen.
  GameObject& image(GameObject& parent, std::string name, Vec2 centre) {
    auto& go = h.scene().createObject(std::move(name), &parent.transform());
    auto& rt = go.addComponent<RectTransform>();
    rt.setSizeDelta({200, 200});
    // The world position is set, not the local one, so `centre` can be used unchanged as a pointer
    // position; the image reaches 100 to each side of it.
    go.transform().setPosition({centre.x, centre.y, 0});
    go.addComponent<Image>();
    return go;
  }
  engine::testing::Harness h;
};

// Both images cover x 440 to 640 and y 860 to 1060, so the tap at (560, 970) falls in both and the
// sorting order, 5 against 1, picks the receiver.
TEST_F(Ui, AClickReachesTheTopGraphicBySortingOrderNotACoveredOne) {
  auto& front = canvas(5);
  auto& back = canvas(1);  // created later, but sorted below
  auto& top = image(front, "top", {540, 960});
  auto& covered = image(back, "covered", {540, 960});
  auto& topProbe = top.addComponent<Probe>();
  auto& coveredProbe = covered.addComponent<Probe>();
  h.tap({560, 970});
  h.step();
  EXPECT_EQ(topProbe.events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(coveredProbe.events.empty());

  // An image that is no raycast target lets the pointer through although it still sorts on top, so
  // the same tap now reaches the covered one.
  top.getComponent<Image>()->raycastTarget = false;
  h.tap({560, 970});
  h.step();
  EXPECT_EQ(coveredProbe.events, (std::vector<std::string>{"down", "up", "click"}));
  // The point lies outside both images, and a canvas with no graphic there is not a hit.
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {10, 10}), nullptr);
}

// The images span x 200 to 400 and 250 to 450: x = 330 lies in both and goes to the later one,
// while x = 220 lies in the first alone.
TEST_F(Ui, WithinOneCanvasTheLaterSiblingIsOnTop) {
  auto& c = canvas(0);
  auto& first = image(c, "first", {300, 300});
  auto& second = image(c, "second", {350, 300});
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {330, 300}), &second);
  EXPECT_EQ(h.engine().ui().raycast(h.scene(), {220, 300}), &first);
}

TEST_F(Ui, AShortMoveIsAClickAndALongerOneADrag) {
  auto& c = canvas(0);
  auto& target = image(c, "t", {540, 960});
  auto& probe = target.addComponent<Probe>();
  // Down, move and up each get a frame of their own, so the move is judged while the pointer is
  // still held.
  h.pointerDown({540, 960});
  h.step();
  h.pointerMove({546, 960});  // 6 px: below the 10 px threshold
  h.step();
  h.pointerUp({546, 960});
  h.step();
  EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "up", "click"}));

  probe.events.clear();
  h.pointerDown({540, 960});
  h.step();
  // 20 px passes the threshold: the one move gives both begin-drag and drag, and the release gives
  // up and end-drag in place of a click.
  h.pointerMove({560, 960});
  h.step();
  h.pointerUp({560, 960});
  h.step();
  EXPECT_EQ(probe.events,
            (std::vector<std::string>{"down", "begin-drag", "drag", "up", "end-drag"}));
}

// Offers buttons one operation without an argument and one with. Plain leaves -1, which no binding
// here passes to Level, so `got` tells which ran and in what order.
class Clicks : public Component {
  ENGINE_COMPONENT(Clicks)
 public:
  std::vector<int> got;
  void Plain() { got.push_back(-1); }
  void Level(int n) { got.push_back(n); }
};

// Bindings look operations up by the names given here as strings.
ENGINE_DESCRIBE(Clicks) {
  t.method("Plain", &Clicks::Plain);
  t.method("Level", &Clicks::Level);
}

TEST_F(Ui, ButtonBindingsCallByNameWithTheirArgumentAndRespectInteractable) {
  auto& c = canvas(0);
  auto& handlers = h.scene().createObject("handlers");
  auto& clicks = handlers.addComponent<Clicks>();
  auto& b = image(c, "button", {540, 960}).addComponent<Button>();
  // Bindings run in list order, the 4 reaching Level before Plain adds its -1. The third names an
  // operation the target does not offer: that is logged, and the listener is still told of the
  // click.
  b.onClick = {{&handlers, "", "Level", 4},
               {&handlers, "Clicks", "Plain", {}},
               {&handlers, "", "Missing", {}}};
  int listened = 0;
  b.addListener([&] { ++listened; });
  h.tap({540, 960});
  h.step();
  EXPECT_EQ(clicks.got, (std::vector<int>{4, -1}));
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(h.log().contains("no operation \"Missing\""));

  // A click() made in code is refused too, first while the button is not interactable and then
  // while it is disabled, so the listener's count stays at 1.
  b.interactable = false;
  b.click();
  b.interactable = true;
  b.setEnabled(false);
  b.click();
  EXPECT_EQ(listened, 1);
}

TEST_F(Ui, RectanglesFollowAnchorsAndTheGridPlacesChildrenBySiblingOrder) {
  std::vector<GameObject*> cells;
  auto& grid = this->grid(3, cells);
  GameObject& panel = grid.gameObject();
  grid.spacing = {10, 10};
  // Siblings now run cells[2], cells[0], cells[1], and the grid fills in that order: two on the
  // first row, cells[1] alone on the second.
  cells[2]->transform().setAsFirstSibling();
  grid.layout();
  // Grid 210 wide, centred: columns at x = -105+50 and +5+50; rows from the top (y = 200).
  EXPECT_EQ(cells[2]->transform().localPosition(), (Vec3{-55, 150, 0}));
  EXPECT_EQ(cells[0]->transform().localPosition(), (Vec3{55, 150, 0}));
  // The second row is one cell and one gap lower: 150 - 100 - 10 = 40. Though alone in its row,
  // the cell keeps to the first column.
  EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{-55, 40, 0}));

  // A short last row aligned as the grid: centred, right-aligned; full rows stay where they are.
  grid.alignShortLastRow = true;
  grid.layout();
  EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{0, 40, 0}));
  EXPECT_EQ(cells[2]->transform().localPosition(), (Vec3{-55, 150, 0}));
  grid.childAlignment = TextAlign::UpperRight;
  grid.layout();
  // The panel's right edge is at 200, so a 100 wide cell against it has its middle at 150.
  EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{150, 40, 0}));
  grid.childAlignment = TextAlign::UpperCenter;

  auto& bar = h.scene().createObject("bar", &panel.transform());
  auto& brt = bar.addComponent<RectTransform>();
  // Inset 20 and 50 high, the bar reaches from 20 to 70 below the panel's top at 960 + 200. Corner
  // 2 is on its top edge, corner 0 on its bottom one.
  brt.setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
  Vec3 corners[4];
  brt.worldCorners(corners);
  EXPECT_FLOAT_EQ(corners[2].y, 960 + 200 - 20);
  EXPECT_FLOAT_EQ(corners[0].y, 960 + 200 - 70);
}

// A grid left as it was does no work, but whatever it reads or wrote moving makes it place its
// cells again, in the frame's own layout pass.
TEST_F(Ui, TheGridPlacesItsCellsAgainWhenAnythingItReadsOrWroteChanges) {
  std::vector<GameObject*> cells;
  auto& grid = this->grid(2, cells);
  GameObject& panel = grid.gameObject();
  auto& prt = *panel.getComponent<RectTransform>();
  // There is no call of layout() in this test: the step alone must place the cells.
  h.step();
  const Vec3 first = cells[0]->transform().localPosition();
  const Vec3 second = cells[1]->transform().localPosition();
  // Two columns of 100 without spacing make a grid 200 wide, so the middles lie 50 to either side
  // of the centre.
  EXPECT_EQ(first, (Vec3{-50, 150, 0}));
  EXPECT_EQ(second, (Vec3{50, 150, 0}));

  struct Case {
    const char* label;
    std::function<void()> change;
    std::function<void()> check;
  };
  // The cases build on each other: each starts from what the earlier ones left, so their order is
  // part of the expected numbers.
  const Case cases[] = {
      {"a cell moved by hand goes back",
       [&] {
         cells[0]->transform().setLocalPosition({7, 7, 0});
       },
       [&] { EXPECT_EQ(cells[0]->transform().localPosition(), first); }},
      {"a cell resized goes back to the cell size",
       [&] {
         cells[1]->getComponent<RectTransform>()->setSizeDelta({5, 5});
       },
       [&] {
         EXPECT_EQ(cells[1]->getComponent<RectTransform>()->sizeDelta(), (Vec2{100, 100}));
       }},
      {"a new pivot places the cell by it",
       [&] {
         cells[1]->getComponent<RectTransform>()->setPivot({0, 1});
       },
       [&] {
         // The cell's middle stays at (50, 150), but its position is now that of its upper left
         // corner: 50 - 50 = 0 and 150 + 50 = 200.
         EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{0, 200, 0}));
       }},
      {"a setting of the grid",
       [&] {
         grid.spacing = {20, 0};
       },
       [&] {
         // The grid grows to 100 + 20 + 100 = 220, so the first middle moves to -110 + 50 = -60.
         EXPECT_EQ(cells[0]->transform().localPosition(), (Vec3{-60, 150, 0}));
       }},
      {"the grid's own rectangle",
       [&] {
         prt.setPivot({0, 0});
       },
       [&] {
         // Local positions count from the panel's pivot. Moving that from the centre to the lower
         // left corner adds 200 on both axes: -60 becomes 140 and 150 becomes 350.
         EXPECT_EQ(cells[0]->transform().localPosition(), (Vec3{140, 350, 0}));
       }},
      {"a cell hidden", [&] { cells[0]->setActive(false); },
       [&] {
         // A hidden cell takes no place, so one column is left, 100 wide and centred on x = 200.
         // It starts at 150, and the pivot set earlier makes the position the cell's upper left
         // corner, at the panel's top of 400.
         EXPECT_EQ(cells[1]->transform().localPosition(), (Vec3{150, 400, 0}));
       }},
      {"a cell added",
       [&] {
         auto& cell = h.scene().createObject("late", &panel.transform());
         cell.addComponent<RectTransform>();
         cells.push_back(&cell);
       },
       [&] {
         // Two cells show again, 220 wide from x = 90, so the second middle is 90 + 100 + 20 + 50
         // = 260.
         EXPECT_EQ(cells[2]->transform().localPosition(), (Vec3{260, 350, 0}));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    k.change();
    h.step();
    k.check();
  }
}

TEST_F(Ui, ARootCanvasMovedUnderAnotherCanvasIsNoLongerARoot) {
  auto& outer = canvas(0);
  auto& inner = canvas(1);
  auto* innerCanvas = inner.getComponent<Canvas>();
  EXPECT_TRUE(innerCanvas->isRoot());
  // The root must be right straight after a change of parent, with no frame in between.
  inner.transform().setParent(&outer.transform(), false);
  EXPECT_FALSE(innerCanvas->isRoot());
  EXPECT_EQ(innerCanvas->rootCanvas(), outer.getComponent<Canvas>());
  inner.transform().setParent(nullptr, false);
  EXPECT_TRUE(innerCanvas->isRoot());
  // A canvas added above it takes over as the root.
  auto& top = h.scene().createObject("top");
  outer.transform().setParent(&top.transform(), false);
  auto& topCanvas = top.addComponent<Canvas>();
  EXPECT_EQ(outer.getComponent<Canvas>()->rootCanvas(), &topCanvas);
}

TEST_F(Ui, TheDrawListFollowsSortingOrderWithFillAndMirroring) {
  auto& front = canvas(2);
  auto& back = canvas(0);
  auto& bar = image(front, "bar", {540, 960});
  bar.getComponent<Image>()->type = Image::Type::Filled;
  bar.getComponent<Image>()->fillAmount = 0.4f;
  auto& mirrored = image(back, "mirrored", {300, 300});
  mirrored.transform().setLocalScale({-1, 1, 1});
  DrawList list;
  // Copies the frame, so its items can be examined once the step is over.
  h.engine().setPresenter([&list](const DrawList& frame) { list = frame; });
  h.step();
  // The back canvas was made second but has order 0 against 2, so its image is item 0.
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_FLOAT_EQ(list.items[1].quad.fillAmount, 0.4f) << "the front canvas is drawn last";
  const auto& m = list.items[0].quad.corners;
  EXPECT_GT(m[0].x, m[1].x) << "a negative x scale swaps left and right";
}

// The drawing order is kept between frames; each kind of change must still reach it.
TEST_F(Ui, TheKeptDrawingOrderFollowsSortingActivationSiblingsAndDestruction) {
  auto& a = canvas(1);
  auto& b = canvas(2);
  auto& under = image(a, "under", {540, 960});
  auto& over = image(b, "over", {540, 960});
  // No frame runs in this test, so raycast() itself must notice every change.
  auto top = [&] { return h.engine().ui().raycast(h.scene(), {540, 960}); };
  EXPECT_EQ(top(), &over);
  a.getComponent<Canvas>()->sortingOrder = 3;  // a field written directly
  EXPECT_EQ(top(), &under);
  a.setActive(false);
  EXPECT_EQ(top(), &over);
  a.setActive(true);
  a.getComponent<Canvas>()->sortingOrder = 2;  // a tie: hierarchy order decides
  EXPECT_EQ(top(), &over);
  // With both orders at 2, moving this canvas behind its sibling in the hierarchy puts its image
  // on top.
  a.transform().setAsLastSibling();
  EXPECT_EQ(top(), &under);
  under.getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(top(), &over);
  auto& second = image(b, "second", {540, 960});
  EXPECT_EQ(top(), &second);
  h.scene().destroyNow(second);
  EXPECT_EQ(top(), &over);
  over.transform().setParent(&a.transform(), true);
  EXPECT_EQ(top(), &over) << "a moved graphic draws with its new canvas";
}

// The hit test runs only when the pointer acts or what is drawn changes, yet a graphic that
// appears under a pointer at rest is entered, and one that goes away is left.
TEST_F(Ui, APointerAtRestEntersWhatAppearsUnderItAndLeavesWhatGoes) {
  auto& c = canvas(0);
  auto& panel = image(c, "panel", {540, 960});
  auto& probe = panel.addComponent<HoverProbe>();
  panel.setActive(false);
  // The pointer stays here for the rest of the test, so the later events come from changes in the
  // scene.
  h.pointerMove({540, 960});
  h.step(3);
  EXPECT_TRUE(probe.events.empty());
  panel.setActive(true);
  // Three frames pass, yet a single enter is expected: staying inside repeats nothing.
  h.step(3);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter"}));
  auto& cover = image(c, "cover", {540, 960});
  h.step();
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter", "exit"}));
  h.scene().destroy(cover);
  h.step(2);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter", "exit", "enter"}));
}

}  // namespace
