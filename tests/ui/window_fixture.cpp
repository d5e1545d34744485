/*
 * Supplies the window tests with template paths tied to their window classes, a temporary resource
 * folder and a hand-built UI root. The constructor writes the folder before handing it to the
 * harness, and the destructor shuts the harness down before deleting it. Hooks from all windows go
 * into one static journal, emptied for each test; a test remembers its length and later reads what
 * was added through journalSince(). The manager is a singleton reached through manager(), so a
 * test that needs the root calls buildUiRoot() first.
 */
#include "window_fixture.h"
#include "engine/scene.h"

#include "engine/physics/camera.h"
#include "engine/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_res_path_attribute.h"

#include <unistd.h>

#include <fstream>

using Game::UI::UIResPathAttribute;

// The bodies are empty because the template below sets no fields on these window classes.
ENGINE_DESCRIBE(NormalA) {}
ENGINE_DESCRIBE(NormalB) {}
ENGINE_DESCRIBE(NormalC) {}
ENGINE_DESCRIBE(PopupWindow) {}
ENGINE_DESCRIBE(FixedWindow) {}
ENGINE_DESCRIBE(AnimatedWindow) {}
ENGINE_DESCRIBE(MissingTemplateWindow) {}
ENGINE_DESCRIBE(UnnamedWindow) {}

namespace {

// These constants aren't read anywhere; constructing them at start-up is what ties a window class
// to its template path. UnnamedWindow is left out on purpose, and kMissing names a path for which
// no file is written, so the two ways of failing can be told apart.
const UIResPathAttribute kA(NormalA::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kB(NormalB::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kC(NormalC::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kPopup(PopupWindow::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kFixed(FixedWindow::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kAnimated(AnimatedWindow::staticType(), "UIPrefabs/TwoCanvases");
const UIResPathAttribute kMissing(MissingTemplateWindow::staticType(), "UIPrefabs/Nowhere");

// A full-screen window: its own canvas (sorting order 0) with a button, and a nested canvas
// (order 0) with a label.
constexpr const char* kTwoCanvases = R"({"object": {
  "name": "TwoCanvases",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"overrideSorting": true}}],
  "children": [
    {"name": "OkButton", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"raycastTarget": true}},
      {"type": "Button"}]},
    {"name": "Inner", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"overrideSorting": true}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform"}, {"type": "Text", "fields": {"text": "hello"}}]}]}]}})";

// The process id keeps parallel runs apart and the counter keeps tests within one run apart. The
// temporary stream is closed at the end of its statement, so the template is complete before the
// harness looks at the folder.
std::filesystem::path writeResources() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("picpuzzle-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir / "UIPrefabs");
  std::ofstream(dir / "UIPrefabs" / "TwoCanvases.template.json") << kTwoCanvases;
  return dir;
}

}  // namespace

// A static inside the function is built on first use, so it doesn't depend on the order in which
// static objects of different files are initialised.
std::vector<std::string>& NotingWindow::journal() {
  static std::vector<std::string> j;
  return j;
}

WindowTest::WindowTest() : resources_(writeResources()) {
  NotingWindow::journal().clear();
  engine::testing::Harness::Options o;
  o.resourceRoots = {resources_};
  h_ = std::make_unique<engine::testing::Harness>(o);
}

WindowTest::~WindowTest() {
  // Members are destroyed after this body has run, so without the reset the folder would be
  // deleted under a live harness.
  h_.reset();
  std::error_code ignored;
  // The overload with an error code doesn't throw on a file system error; an exception leaving a
  // destructor would end the whole run.
  std::filesystem::remove_all(resources_, ignored);
}

engine::GameObject& WindowTest::buildUiRoot() {
  auto& root = h().scene().createObject("UI Root");
  root.setLayer(5);
  root.transform().setPosition({-5000, 0, 0});
  // The camera has to stay the first child and the canvas the second, because a test reaches the
  // canvas as child(1).
  auto& eye = h().scene().createObject("UICamera", &root.transform());
  auto& camera = eye.addComponent<engine::Camera>();
  auto& canvasGo = h().scene().createObject("Canvas", &root.transform());
  canvasGo.setLayer(5);
  canvasGo.addComponent<engine::RectTransform>();
  canvasGo.addComponent<engine::Canvas>().worldCamera = &camera;
  return root;
}

Game::UI::UIManager& WindowTest::manager() {
  return *Game::UI::UIManager::Instance();
}

std::vector<std::string> WindowTest::journalSince(std::size_t from) const {
  auto& j = NotingWindow::journal();
  // The start must not exceed the journal's length. The result is a copy, so hooks noted later
  // don't change it.
  return {j.begin() + static_cast<std::ptrdiff_t>(from), j.end()};
}

std::vector<int> WindowTest::orders(Game::UI::BaseWindow& w) {
  std::vector<int> out;
  // Passing true includes inactive canvases, so a hidden window can be examined too.
  for (auto* c : w.gameObject().getComponentsInChildren<engine::Canvas>(true)) {
    out.push_back(c->sortingOrder);
  }
  return out;
}
