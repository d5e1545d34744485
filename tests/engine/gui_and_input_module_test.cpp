// Immediate-mode labels and the choice of the input module.

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_input_module.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Draws a label in every other GUI pass.
class Blinker : public Component {
  ENGINE_COMPONENT(Blinker)

 protected:
  void onGui() override {
    // Counts before testing: pass 1 draws, pass 2 does not, so two frames show a label both
    // appearing and going.
    if (++passes_ % 2 == 1) engine().gui().label({10, 20, 300, 40}, "on", {});
  }

 private:
  int passes_ = 0;
};

// Counts its drag steps instead of dragging.
class CountingModule : public PointerInputModule {
  ENGINE_COMPONENT(CountingModule)

 public:
  int dragSteps = 0;

 protected:
  // Overrides the base's drag handling, so a count tells which module received a pointer move.
  void processDrag(PointerEvent&) override { ++dragSteps; }
};

}  // namespace

// The descriptions stand at global scope, which is why the unnamed namespace closes before them
// and opens again after.
ENGINE_DESCRIBE(Blinker) {}
ENGINE_DESCRIBE(CountingModule) {
  t.base<PointerInputModule>();
}

namespace {

TEST(Gui, ALabelShowsInTheFrameItIsDrawnOnTopOfTheCanvases) {
  engine::testing::Harness h;
  std::vector<DrawList> frames;
  // The list is copied, so each frame can still be examined after the next one is drawn.
  h.engine().setPresenter([&](const DrawList& list) { frames.push_back(list); });
  auto& canvas = h.scene().createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  auto& picture = h.scene().createObject("Picture", &canvas.transform());
  picture.addComponent<RectTransform>();
  picture.addComponent<Image>();
  h.scene().createObject("Blinker").addComponent<Blinker>();
  h.step(2);
  ASSERT_EQ(frames.size(), 2u);
  // The picture's quad comes first and the label second; later items lie on top.
  ASSERT_EQ(frames[0].items.size(), 2u);
  EXPECT_EQ(frames[0].items[0].kind, DrawItem::Kind::Quad);
  const DrawText& label = frames[0].items[1].text;
  EXPECT_EQ(label.text, "on");
  EXPECT_EQ(label.align, TextAlign::UpperLeft);
  // 20 px from the top of the 1920 px screen, 40 high.
  EXPECT_EQ(label.corners[0], (Vec2{10, 1860}));
  // The label's rectangle counts down from the top while the list counts up from the bottom: the
  // upper edge is 1920 - 20 = 1900 and the lower 1900 - 40 = 1860. Corner 0 is lower left, corner
  // 2 upper right.
  EXPECT_EQ(label.corners[2], (Vec2{310, 1900}));
  // Only the picture is left, as the second pass draws no label.
  EXPECT_EQ(frames[1].items.size(), 1u) << "a label lasts one frame";
}

TEST(InputModules, TheSceneModuleEnabledLastTakesTheInputAndTheEventSystemsOwnComesBack) {
  engine::testing::Harness h;
  auto& first = h.scene().createObject("first").addComponent<CountingModule>();
  auto& second = h.scene().createObject("second").addComponent<CountingModule>();
  EXPECT_EQ(&h.engine().ui().inputModule(), &second);
  h.pointerDown({100, 100});
  h.step();
  // The press had a step of its own, so this move is the single drag step counted below.
  h.pointerMove({150, 100});
  h.step();
  EXPECT_EQ(second.dragSteps, 1);
  EXPECT_EQ(first.dragSteps, 0);

  second.setEnabled(false);
  EXPECT_EQ(&h.engine().ui().inputModule(), &first);
  // Deactivating the object takes its module out just as disabling the component did.
  first.gameObject().setActive(false);
  PointerInputModule& own = h.engine().ui().inputModule();
  EXPECT_NE(&own, &first);
  EXPECT_NE(&own, &second);
  // The pointer is still down, but the sum stays at 1 because neither scene module receives this
  // move.
  h.pointerMove({200, 100});
  h.step();
  EXPECT_EQ(first.dragSteps + second.dragSteps, 1);
}

}  // namespace
