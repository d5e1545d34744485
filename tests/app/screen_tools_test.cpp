// The player's test tools on a small screen: --dump-screen's description and --press's taps.

#include "app/press_driver.h"
#include "app/screen_dump.h"
#include "engine/screen_report.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "testing/harness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::GameObject;
using engine::Vec2;

// Each test places its own widgets under a canvas with a 1080 x 1920 "Main", then checks the
// screen's description or the clicks that scripted presses cause. The harness holds the scene, so
// canvas_ and main_ are plain pointers into it.
class ScreenTools : public ::testing::Test {
 protected:
  ScreenTools() {
    canvas_ = &h.scene().createObject("Canvas");
    canvas_->addComponent<engine::RectTransform>();
    canvas_->addComponent<engine::Canvas>();
    main_ = &h.scene().createObject("Main", &canvas_->transform());
    main_->addComponent<engine::RectTransform>().setSizeDelta({1080, 1920});
  }
  // A rectangle of `size` whose lower-left corner is at `corner` (design pixels, y up).
  GameObject& widget(GameObject& parent, std::string name, Vec2 corner, Vec2 size) {
    auto& go = h.scene().createObject(std::move(name), &parent.transform());
    go.addComponent<engine::RectTransform>().setSizeDelta(size);
    // The position is the rectangle's centre, hence half the size on top of the corner: a 200 x
    // 100 button at corner (440, 200) sits at (540, 250).
    go.transform().setPosition({corner.x + size.x / 2, corner.y + size.y / 2, 0});
    return go;
  }
  engine::Button& button(GameObject& parent, std::string name, Vec2 corner) {
    auto& go = widget(parent, std::move(name), corner, {200, 100});
    go.addComponent<engine::Image>();
    auto& b = go.addComponent<engine::Button>();
    // Logs the name and the frame of the click, such as "Back@6", so that one comparison checks
    // which buttons were hit, in what order and when. The listener keeps references to the fixture
    // and the object, so both must outlive the clicks.
    b.addListener([this, &go] { clicks.push_back(go.name() + "@" + frameNow()); });
    return b;
  }
  std::string frameNow() { return std::to_string(h.engine().time().frameCount()); }

  engine::testing::Harness h;
  GameObject* canvas_;
  GameObject* main_;
  std::vector<std::string> clicks;
};

TEST_F(ScreenTools, TheDumpListsShownTextsAndButtonsFromTheTopLeft) {
  auto& title = widget(*main_, "Title", {100, 1700}, {400, 100});
  title.addComponent<engine::Text>().setText("Hello");
  // A button that cannot be used is still listed, with its interactable flag set to false.
  button(*main_, "Play", {440, 200}).interactable = false;
  auto& hidden = h.scene().createObject("[Manager]", &canvas_->transform());
  // Hiding the parent must keep its child's text out of the dump as well, though the child itself
  // is not marked.
  hidden.setHiddenInHierarchy(true);
  widget(hidden, "Inner", {0, 0}, {10, 10}).addComponent<engine::Text>().setText("secret");
  auto& off = widget(*main_, "Off", {0, 0}, {10, 10});
  off.addComponent<engine::Text>().setText("inactive");
  off.setActive(false);
  auto& disabled = widget(*main_, "Disabled", {0, 0}, {10, 10});
  // Here the object stays active and only its text component is off, unlike "Off" above, where the
  // whole object is inactive. Neither may be listed.
  disabled.addComponent<engine::Text>().setEnabled(false);
  h.step();

  auto d = app::describeScreen(h.engine());
  // The widgets are placed with y up, while the dump measures from the top. The title's top edge
  // is at 1700 + 100 = 1800, so its y is 1920 - 1800 = 120; the button's is 1920 - 300 = 1620.
  EXPECT_EQ(d, nlohmann::ordered_json::parse(R"({
      "texts": [{"path": "Canvas/Main/Title", "text": "Hello", "rect": [100, 120, 400, 100]}],
      "buttons": [{"path": "Canvas/Main/Play", "rect": [440, 1620, 200, 100],
                   "interactable": false}],
      "windows": [], "topWindow": null})"));
}

TEST_F(ScreenTools, RegisteredSectionsFillTheirKeys) {
  h.engine().screenReport().setSection("windows", [] {
    return nlohmann::json::array({{{"class", "PauseWindow"}, {"type", "Normal"}, {"depth", 100}}});
  });
  h.engine().screenReport().setSection("topWindow", [] { return "PauseWindow"; });
  // A section that throws loses only its own key: the message goes to the log and the other
  // sections are still filled.
  h.engine().screenReport().setSection(
      "broken", []() -> nlohmann::json { throw std::runtime_error("no windows today"); });
  auto d = app::describeScreen(h.engine());
  EXPECT_EQ(d["windows"][0]["class"], "PauseWindow");
  EXPECT_EQ(d["topWindow"], "PauseWindow");
  EXPECT_FALSE(d.contains("broken"));
  EXPECT_TRUE(h.log().contains("no windows today"));

  // An empty function takes the section away again, and the key goes back to null instead of
  // disappearing.
  h.engine().screenReport().setSection("topWindow", {});
  EXPECT_TRUE(app::describeScreen(h.engine())["topWindow"].is_null());
}

TEST_F(ScreenTools, PressesTapByNameOrPathInOrderThroughTheInputPath) {
  button(*main_, "Play", {100, 100});
  button(*main_, "Back", {500, 100});
  auto& other = h.scene().createObject("Other", &canvas_->transform());
  // A second "Play" outside Main, so that the bare name fits two buttons and only "Other/Play"
  // singles this one out.
  button(other, "Play", {100, 600});
  std::ostringstream errors;
  // Back waits for frame 5 and clicks at 6. Play names no frame, so it goes down at 7 and clicks
  // at 8. Other/Play asks for frame 3, which is long past, so it follows in turn and clicks at 10.
  app::PressDriver presses(h.engine(), {{"Back", 5}, {"Play", std::nullopt}, {"Other/Play", 3}},
                           errors);
  h.setExtraInput([&](engine::Input& input) { presses.feed(input); });
  h.step(20);
  // A click lands on the release, the frame after the press; each press waits for the one
  // before it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back@6", "Play@8", "Play@10"}));
  EXPECT_TRUE(presses.finish());
  EXPECT_EQ(errors.str(), "");
  // Main's button has its centre at 100 + 100 / 2 = 150; the one under Other is at 650.
  EXPECT_EQ(h.find("Canvas/Main/Play")->transform().position().y, 150)
      << "the first Play in the hierarchy took the press without a path";
}

TEST_F(ScreenTools, APressThatFindsNothingToTapIsOneErrorLine) {
  button(*main_, "Off", {100, 100}).gameObject().setActive(false);
  button(*main_, "Locked", {300, 100}).interactable = false;
  auto& label = widget(*main_, "Label", {500, 100}, {100, 100});
  label.addComponent<engine::Text>();
  button(*main_, "Play", {700, 100});
  std::ostringstream errors;
  // The first four presses fail for different reasons: no such name, an inactive object, a button
  // that is not interactable, and an object without a button. Then comes one that works, and one
  // due at frame 100, which this run never reaches.
  app::PressDriver presses(h.engine(),
                           {{"Nowhere", std::nullopt},
                            {"Off", std::nullopt},
                            {"Locked", std::nullopt},
                            {"Label", std::nullopt},
                            {"Play", std::nullopt},
                            {"Play", 100}},
                           errors);
  h.setExtraInput([&](engine::Input& input) { presses.feed(input); });
  h.step(10);
  // All four failures are dealt with in frame 0, so Play still goes down in that frame and is
  // released in frame 1.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play@1"})) << "failed presses take no frames";
  // This call reports the press still waiting, so it must come before the error text is read. Ten
  // steps are frames 0 to 9, hence "frame 9" in that message.
  EXPECT_FALSE(presses.finish());
  std::vector<std::string> lines;
  std::istringstream in(errors.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Four failed presses and one never reached; the press that worked writes nothing. This stops
  // the test on a mismatch because the lines are indexed below.
  ASSERT_EQ(lines.size(), 5u) << errors.str();
  EXPECT_NE(lines[0].find("--press Nowhere (frame 0): nothing is named \"Nowhere\""),
            std::string::npos)
      << lines[0];
  // The press gave only a name, but the message carries the full path of the object it found.
  EXPECT_NE(lines[1].find("\"Canvas/Main/Off\" is not an active"), std::string::npos);
  EXPECT_NE(lines[2].find("\"Canvas/Main/Locked\" is not an active"), std::string::npos);
  EXPECT_NE(lines[3].find("\"Canvas/Main/Label\" is not an active"), std::string::npos);
  EXPECT_NE(lines[4].find("--press Play@100 (frame 9): the run ended"), std::string::npos)
      << lines[4];
}

}  // namespace
