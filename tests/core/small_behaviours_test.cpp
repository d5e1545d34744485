/*
 * Checks a frame rate counter, a pointer input module and a path component, each on a fresh
 * harness that steps frames on demand. The frame rate tests feed chosen frame lengths straight
 * into the counter, then read the label from the presented draw list. The input tests build images
 * under a canvas, play a press, two moves and a release, and compare one event log shared by all
 * listeners, so the order between objects counts as well. The path tests cover defaults, copying
 * and loading from scene text.
 */
#include "core/fps.h"
#include "core/my_input_module.h"
#include "core/path_mark.h"
#include "engine/engine.h"
#include "engine/scene_file.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

// Notes the pointer events it hears, and what the drag step left of the press.
class Listener : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler {
  ENGINE_COMPONENT(Listener)
 public:
  // Has to be set before the first pointer event arrives, because the note is written through it
  // without a null check.
  std::vector<std::string>* log = nullptr;
  void onPointerDown(PointerEvent&) override { note("down"); }
  void onPointerUp(PointerEvent&) override { note("up"); }
  void onPointerClick(PointerEvent&) override { note("click"); }

 protected:
  // Entries start with the object's name, so a press on the object "Item" is logged as
  // "Item.down".
  void note(const std::string& what) { log->push_back(name() + "." + what); }
};

class Draggable : public Listener,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
  ENGINE_COMPONENT(Draggable)
 public:
  void onBeginDrag(PointerEvent&) override { note("begin-drag"); }
  // The suffixes show which press fields are empty while the drag is delivered. A plain "drag"
  // means that both still point at an object.
  void onDrag(PointerEvent& e) override {
    note(std::string("drag") + (e.rawPointerPress ? "" : " (raw press cleared)") +
         (e.pointerPress ? "" : " (press cleared)"));
  }
  void onEndDrag(PointerEvent&) override { note("end-drag"); }
};

}  // namespace

ENGINE_DESCRIBE(Listener) {}
ENGINE_DESCRIBE(Draggable) {}

namespace {

TEST(FPS, TheRateDividesTheFramesOfAnIntervalByTheNominalInterval) {
  engine::testing::Harness h;
  auto& fps = h.scene().createObject("fps").addComponent<Game::FPS>();
  // 30 frames of 1/64 s and one of 1/32 s: exactly 0.5 s in 31 frames.
  for (int i = 0; i < 30; ++i) fps.UpdateFPS(1.0f / 64);
  // 30/64 s is 0.46875 s, still short of the half second.
  EXPECT_EQ(fps.m_Fps, 0) << "no measurement before the interval is full";
  // The last 0.03125 s fills the interval: 31 frames / 0.5 s = 62. All these lengths are sums of
  // powers of two, so the float total is exact and the limit is met on this very frame.
  fps.UpdateFPS(1.0f / 32);
  EXPECT_FLOAT_EQ(fps.m_Fps, 62.0f);
  // The counters started again: eight frames of 1/16 s make the next interval.
  fps.UpdateFPS(1.0f / 16);
  EXPECT_FLOAT_EQ(fps.m_Fps, 62.0f);
  // With the frame above this makes 8/16 s = 0.5 s, and 8 frames / 0.5 s = 16.
  for (int i = 0; i < 7; ++i) fps.UpdateFPS(1.0f / 16);
  EXPECT_FLOAT_EQ(fps.m_Fps, 16.0f);

  fps.timeInterval = 0;
  // One frame fills the tiny interval, and 1 / 0.001 = 1000. Dividing by the time that really
  // passed would give 1 / 0.25 = 4.
  fps.UpdateFPS(0.25f);
  EXPECT_FLOAT_EQ(fps.m_Fps, 1000.0f) << "an interval of 0 counts as 0.001 s";
}

TEST(FPS, TheCounterIsABlackLabelInTheTopRightOfTheScreen) {
  engine::testing::Harness h;  // frames of 1/60 s on its real-time clock too
  engine::DrawList shown;
  h.engine().setPresenter([&](const engine::DrawList& list) { shown = list; });
  h.scene().createObject("[FPS]").addComponent<Game::FPS>();
  // 40 frames are about 0.67 s, enough for one full interval but not for two. Rounding may close
  // it on frame 30 or 31, giving 60 or 62, hence the range in the pattern.
  h.step(40);
  ASSERT_FALSE(shown.items.empty());
  const engine::DrawText& label = shown.items.back().text;
  EXPECT_TRUE(std::regex_match(label.text, std::regex(R"(FPS: 6[0-2]\.0)"))) << label.text;
  EXPECT_EQ(label.fontSize, 40);
  EXPECT_EQ(label.color, (engine::Color{0, 0, 0, 1}));
  EXPECT_FALSE(label.wrap);
  // x = 1080 - 200, y = 0, 100 x 50 from the top left: from the bottom left, y up.
  EXPECT_EQ(label.corners[0], (Vec2{880, 1870}));
  EXPECT_EQ(label.corners[2], (Vec2{980, 1920}));
}

class InputModule : public ::testing::Test {
 protected:
  InputModule() {
    auto& canvas = h.scene().createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    canvas_ = &canvas;
  }
  // A 200 x 200 image centred at `centre`.
  GameObject& image(GameObject& parent, std::string name, Vec2 centre) {
    auto& go = h.scene().createObject(std::move(name), &parent.transform());
    go.addComponent<engine::RectTransform>().setSizeDelta({200, 200});
    // Placed in screen coordinates whatever the parent is, so a child given its parent's centre
    // lies right on top of it.
    go.transform().setPosition({centre.x, centre.y, 0});
    go.addComponent<engine::Image>();
    return go;
  }
  template <typename T>
  T& listen(GameObject& go) {
    auto& l = go.addComponent<T>();
    l.log = &events;
    return l;
  }
  // Left out of the constructor so that a test can first see what the engine's own module does
  // with the same gesture.
  void useMyModule() { h.scene().createObject("EventSystem").addComponent<Game::MyInputModule>(); }
  // Pressed at `from`, moved in two frames to `to`, released there.
  void slide(Vec2 from, Vec2 to) {
    h.pointerDown(from);
    h.step();
    // Stopping halfway gives two frames with movement, which is why the expected logs hold two
    // drag entries after one begin-drag.
    h.pointerMove((from + to) * 0.5f);
    h.step();
    h.pointerMove(to);
    h.step();
    h.pointerUp(to);
    h.step();
  }

  engine::testing::Harness h;
  GameObject* canvas_;
  std::vector<std::string> events;
};

TEST_F(InputModule, ADragStartsAtTheThresholdOrAtOnceWithoutIt) {
  using Game::MyInputModule;
  EXPECT_FALSE(MyInputModule::ShouldStartDrag({0, 0}, {9.9f, 0}, 10, true));
  EXPECT_TRUE(MyInputModule::ShouldStartDrag({0, 0}, {10, 0}, 10, true));
  // The move is (6, 8), whose length is exactly 10: the distance is measured along the diagonal,
  // and reaching the threshold is enough.
  EXPECT_TRUE(MyInputModule::ShouldStartDrag({5, 5}, {11, 13}, 10, true));
  EXPECT_TRUE(MyInputModule::ShouldStartDrag({0, 0}, {0, 0}, 10, false));
}

TEST_F(InputModule, TheModuleIsTheInstanceAndFindsTheObjectUnderATouch) {
  useMyModule();
  ASSERT_TRUE(Game::MyInputModule::instance);
  auto& picture = image(*canvas_, "Picture", {540, 960});
  // The input callback holds this list by reference, so assigning a new list changes which fingers
  // the next frame sees.
  std::vector<std::pair<int, Vec2>> touches{{7, {540, 960}}};
  h.setExtraInput([&](engine::Input& input) {
    for (auto& [id, at] : touches) input.touchEvent(id, at, engine::Touch::Phase::Moved);
  });
  h.step();
  auto& module = *Game::MyInputModule::instance;
  // The argument is the position among the current touches, not the finger's id: index 0 is finger
  // 7 here, and index 1 is finger 8 further down.
  EXPECT_EQ(module.GetCurrenObj(0), &picture);
  EXPECT_EQ(module.GetCurrenObj(1), nullptr) << "one touch is down";
  touches = {{7, {540, 960}}, {8, {20, 20}}};
  h.step();
  EXPECT_EQ(module.GetCurrenObj(1), nullptr) << "the second touch is over nothing";
  auto data = module.touchEventData(1);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->pointerId, 8);
  EXPECT_EQ(data->position, (Vec2{20, 20}));
}

TEST_F(InputModule, ADragOfAListFromItsButtonIsNoClickAndTheButtonHearsUpAtTheRelease) {
  useMyModule();
  auto& list = image(*canvas_, "List", {540, 960});
  listen<Draggable>(list);
  auto& item = image(list, "Item", {540, 960});
  listen<Listener>(item);
  // The item has no drag handlers, so the drag goes to the list around it while the press stays
  // with the item. Only the raw press is cleared during the drag, and the item's up still comes at
  // the release, before the list's end-drag.
  slide({540, 960}, {540, 1000});
  EXPECT_EQ(events, (std::vector<std::string>{
                        "Item.down", "List.begin-drag", "List.drag (raw press cleared)",
                        "List.drag (raw press cleared)", "Item.up", "List.end-drag"}));
}

TEST_F(InputModule, WithoutAnythingToDragAMovedPressStillClicks) {
  auto& button = image(*canvas_, "Button", {540, 960});
  listen<Listener>(button);
  slide({540, 960}, {540, 1000});
  EXPECT_EQ(events, (std::vector<std::string>{"Button.down", "Button.up"}))
      << "the engine's own module makes every far move a drag";

  events.clear();
  useMyModule();
  // The same 40-pixel slide now ends in a click, since nothing under the press or above it handles
  // drags.
  slide({540, 960}, {540, 1000});
  EXPECT_EQ(events, (std::vector<std::string>{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(InputModule, DraggingThePressedObjectItselfCanEndInAClick) {
  useMyModule();
  auto& card = image(*canvas_, "Card", {540, 960});
  listen<Draggable>(card);
  slide({540, 960}, {540, 1000});
  // Here the pressed and the dragged object are one, so neither press field is cleared. The click
  // falls between up and end-drag.
  EXPECT_EQ(events,
            (std::vector<std::string>{"Card.down", "Card.begin-drag", "Card.drag", "Card.drag",
                                      "Card.up", "Card.click", "Card.end-drag"}));
}

TEST(PathMark, DefaultsAndACopiedPath) {
  engine::testing::Harness h;
  auto& path = h.scene().createObject("path").addComponent<Game::PathMark>();
  EXPECT_EQ(path.pathColor, (engine::Color{0, 1, 1, 1}));
  EXPECT_TRUE(path.isLocal);
  EXPECT_TRUE(path.GetPath().empty());
  path.nodesList = {{1, 2, 3}, {4, 5, 6}};
  auto copy = path.GetPath();
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1], (engine::Vec3{4, 5, 6}));
  // Changing and shortening the returned path must leave the component's own points as they were.
  copy[0] = {9, 9, 9};
  copy.pop_back();
  EXPECT_EQ(path.nodesList[0], (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(path.nodesList.size(), 2u);
}

TEST(PathMark, TheSceneFileSetsItsPoints) {
  engine::testing::Harness h;
  // The type is registered before loading so that the name "PathMark" in the text can be resolved
  // to it.
  engine::types().add<Game::PathMark>();
  ASSERT_TRUE(engine::loadSceneText(h.scene(), R"({"objects": [{"name": "Road", "components": [
      {"type": "PathMark", "fields": {"isLocal": false, "pathColor": [1, 0, 0, 1],
                                      "nodesList": [[0, 0, 0], [10, 0, 5]]}}]}]})",
                                    "road.json"));
  auto* path = h.find("Road")->getComponent<Game::PathMark>();
  ASSERT_NE(path, nullptr);
  EXPECT_FALSE(path->isLocal);
  EXPECT_EQ(path->pathColor, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(path->GetPath(), (std::vector<engine::Vec3>{{0, 0, 0}, {10, 0, 5}}));
}

}  // namespace
