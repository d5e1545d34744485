// A window's own tools: tweens, delayed actions, the tall-screen insets, rebinding buttons,
// and the data bag the show and hide hooks get.

#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_window_context_data.h"
#include "window_fixture.h"

#include <any>

using engine::Vec3;

namespace {

// Starts each test with one open NormalA and an empty child of it, so that tweens can be watched
// without moving the window itself. If the window fails to open, the fatal assertion in SetUp()
// keeps the test body from running on a null pointer.
class WindowBase : public WindowTest {
 protected:
  void SetUp() override {
    buildUiRoot();
    h().step();
    window = manager().ShowWindow<NormalA>();
    ASSERT_NE(window, nullptr);
    target = &h().scene().createObject("target", &window->transform()).transform();
  }
  NormalA* window = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(WindowBase, AZeroLengthMoveAppliesFromThenLandsOnToInTheNextFrame) {
  int done = 0;
  // The start value is applied inside the call, but the end value and the callback wait for the
  // next frame. Even with a duration of 0 a caller can't count on the move being finished when it
  // returns.
  window->MoveTo(target, {1, 2, 3}, {10, 20, 30}, 0, [&] { ++done; });
  EXPECT_EQ(target->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(done, 0);
  h().step();
  EXPECT_EQ(target->localPosition(), (Vec3{10, 20, 30}));
  EXPECT_EQ(done, 1);
}

TEST_F(WindowBase, AMoveWithoutATargetCompletesBeforeItReturns) {
  int done = 0;
  // There is nothing to move, so the duration of 1 is ignored, but the callback still runs, once.
  // Code chained to the end of a move therefore isn't left waiting.
  window->MoveTo(nullptr, {1, 2, 3}, {10, 20, 30}, 1, [&] { ++done; });
  EXPECT_EQ(done, 1);
}

TEST_F(WindowBase, ScalingIsLinearWithoutACurveAndMayOvershootWithOne) {
  window->ScaleTo(target, {0, 0, 0}, {1, 1, 1}, 0.5f);
  // Halfway through: 0.25 of 0.5 seconds gives a scale of 0.5. The further 0.3 seconds go past the
  // end, where the value stops at 1.
  h().stepSeconds(0.25);
  EXPECT_NEAR(target->localScale().x, 0.5f, 0.02f);
  h().stepSeconds(0.3);
  EXPECT_EQ(target->localScale(), (Vec3{1, 1, 1}));

  // A one-key curve is no curve.
  window->ScaleTo(target, {0, 0, 0}, {1, 1, 1}, 0.5f, {}, engine::AnimationCurve({{0, 5, 0, 0}}));
  // The single key has the value 5, so applying the curve would show as a scale of 5 instead of
  // the linear 0.5.
  h().stepSeconds(0.25);
  EXPECT_NEAR(target->localScale().x, 0.5f, 0.02f);
  h().stepSeconds(0.3);

  // The middle key is above 1, so the move passes its target: at 0.7 seconds it is near 100 * 1.2
  // = 120, and the threshold of 110 leaves room for where the frames fall.
  engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  float highest = 0;
  window->MoveTo(target, {0, 0, 0}, {100, 0, 0}, 1, {}, overshoot);
  // The peak is over before the move ends, so the position has to be sampled after each frame. 70
  // frames outlast the one-second move.
  for (int i = 0; i < 70; ++i) {
    h().step();
    highest = std::max(highest, target->localPosition().x);
  }
  EXPECT_GT(highest, 110);
  EXPECT_EQ(target->localPosition(), (Vec3{100, 0, 0})) << "lands exactly on the target";
}

TEST_F(WindowBase, DelayedActionsOutliveAHiddenWindowButNotADestroyedOne) {
  int ran = 0;
  window->DelayDoAction(-3, [&] { ++ran; });
  h().step();
  EXPECT_EQ(ran, 1) << "a negative delay waits as for 0";

  window->DelayDoAction(0.2f, [&] { ++ran; });
  // The extra true makes the wait the window's own, so hiding stops it. Adding 100 shows which
  // action ran: 2 means just the manager's, 102 would mean both.
  window->DelayDoAction(0.2f, true, [&] { ran += 100; });
  manager().HideWindow<NormalA>(false);
  h().stepSeconds(0.3);
  EXPECT_EQ(ran, 2) << "the manager's wait goes on; the window's own stopped with it";

  window->DelayDoAction(0.2f, false, true, [&] { ++ran; });
  window->DelayDoActionNextFrame([&] { ++ran; });
  // Destroying the window drops both pending actions, including the one whose false leaves the
  // wait to the manager, so no callback runs for a window that is gone.
  manager().DestroyWindow<NormalA>();
  h().stepSeconds(0.3);
  EXPECT_EQ(ran, 2);
}

TEST_F(WindowBase, TallScreensInsetTheCanvas) {
  // The screen size is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  auto restore = engine::platform::screenSize();
  auto* rect = window->panelCanvas()->getComponent<engine::RectTransform>();
  engine::platform::setScreenSize({1080, 1920});
  EXPECT_FALSE(window->OpeniPhoneX(window->panelCanvas()));
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{0, 0}));
  // 2436 / 1125 is about 2.17 against 1920 / 1080 = 1.78, so this screen counts as tall. The
  // canvas loses 44 at the bottom and 44 at the top; the upper offset is negative because it moves
  // that edge down.
  engine::platform::setScreenSize({1125, 2436});
  EXPECT_TRUE(window->OpeniPhoneX(window->panelCanvas()));
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{0, 44}));
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{0, -44}));
  engine::platform::setScreenSize(restore);
}

TEST_F(WindowBase, TheWindowsCanvasGetsAHitTesterThatIgnoresReversedGraphics) {
  ASSERT_NE(window->panelRaycaster(), nullptr);
  EXPECT_TRUE(window->panelRaycaster()->ignoreReversedGraphics);
  EXPECT_EQ(window->panelRaycaster()->blockingObjects,
            engine::GraphicRaycaster::BlockingObjects::None);
}

TEST_F(WindowBase, RebindingButtonsLeavesOnlyTheWindowsListener) {
  // The first frame already binds the buttons, which makes the explicit call below a second
  // registration and explains the logged message.
  h().step();
  auto* ok = window->transform().find("OkButton");
  auto* button = ok->gameObject().getComponent<engine::Button>();
  int other = 0;
  button->addListener([&] { ++other; });
  h().log().clear();
  window->RegisterBaseEvent(&window->transform());
  EXPECT_EQ(h().log().count("之前TwoCanvases(Clone)已经注册过"), 1);
  button->click();
  EXPECT_EQ(other, 0);
  // One entry for one click: binding again replaces the window's own listener as well as the
  // foreign one, so it doesn't fire twice.
  EXPECT_EQ(window->clicked, (std::vector<std::string>{"OkButton"}));
}

TEST(WindowContextData, ABagOfNamedValuesAndCallbacks) {
  Game::UI::UIWindowContextData empty;
  EXPECT_FALSE(empty.ContainsKey("a"));
  // Reading a missing key gives null and adds nothing, unlike std::map's operator[].
  EXPECT_EQ(empty["a"], nullptr);
  EXPECT_EQ(empty.begin(), empty.end());
  // An empty key is ignored without an error, and so is an empty callback below.
  empty.Add("", 1);
  EXPECT_EQ(empty.begin(), empty.end());
  empty.AddAction("go", {});
  EXPECT_FALSE(empty.ContainsActionKey("go"));

  // The entry with the empty key is dropped here too, so two of the three remain.
  Game::UI::UIWindowContextData bag("settings", 7, {{"", 1}, {"level", 3}, {"lang", 5}});
  EXPECT_EQ(std::any_cast<int>(bag.data()), 7);
  EXPECT_FALSE(bag.ContainsKey(""));
  bag.Set("level", 4);
  EXPECT_EQ(std::any_cast<int>(*bag["level"]), 4);
  int keys = 0;
  for (const auto& entry : bag) keys += !entry.first.empty();
  EXPECT_EQ(keys, 2);
  int called = 0;
  bag.AddAction("go", [&] { ++called; });
  bag.GetAction("go")();
  EXPECT_EQ(called, 1);
  bag.RemoveAction("go");
  // A missing action comes back empty, so a caller has to test it before calling it.
  EXPECT_FALSE(bag.GetAction("go"));
  bag.Remove("level");
  EXPECT_FALSE(bag.ContainsKey("level"));
}

}  // namespace
