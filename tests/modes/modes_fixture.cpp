/*
 * Builds the screen the puzzle mode tests run on and writes the resource files they need. The
 * constructor makes a temporary folder, starts the harness on it and assembles the game manager
 * with its panels, clocks and save. The write functions then put JSON templates and tiny pictures
 * into that folder and rescan the store, so a test can load them right away. The remaining helpers
 * create objects, read back children, sprites, errors and analytics events, or put the manager
 * into a timed run. The destructor removes the folder again.
 */
#include "modes_fixture.h"

#include "ads/dadian_script.h"
#include "engine/file_io.h"
#include "engine/physics/camera.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/button_control.h"
#include "game/modes/mode_types.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// A 1 x 1 opaque white RGBA picture.
constexpr std::array<std::uint8_t, 68> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0x68, 0xfa, 0x1c, 0xcc,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The process id keeps test processes running side by side apart, and the counter keeps fixtures
// within one process apart. Process ids are reused, so a folder left over under the same name is
// removed first.
fs::path freshResourceFolder() {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() / ("picpuzzle-modes-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

engine::testing::Harness::Options storeAt(const fs::path& root) {
  // Registered here because this runs while the argument for h is evaluated, which puts the mode
  // types in place before the harness exists.
  registerModeTypes();
  engine::testing::Harness::Options o;
  o.resourceRoots = {root};
  return o;
}

void writeFile(const fs::path& file, const void* bytes, std::size_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace

// The folder must exist before the harness is given it. Members are initialised in the order of
// their declaration, so resourceRoot has to stay declared ahead of h.
ModesFixture::ModesFixture() : resourceRoot(freshResourceFolder()), h(storeAt(resourceRoot)) {
  // These are static and would otherwise carry over from an earlier test in the same process.
  ButtonControl::isclickLevel = false;
  ButtonControl::nowlevel = 0;
  sdk::analytics::setEventsFile(h.dataDir() / "analytics.jsonl");
  gmObject = &object("GameManager");
  save = &gmObject->addComponent<Save>();
  timer = &gmObject->addComponent<Timer>();
  gmObject->addComponent<DadianScript>();
  gm = &gmObject->addComponent<GameManager>();
  // Makes an inactive panel under the game manager, so a test that finds it active knows the run
  // flow opened it.
  auto hidden = [&](const char* name) {
    auto& panel = object(name, gmObject);
    panel.setActive(false);
    return &panel;
  };
  gm->tipPanel = hidden("Tip");
  gm->djsPanel = hidden("Djs");
  gm->gamebgPanel = hidden("GameBg");
  gm->zhedangPre = hidden("Cover");
  gm->gameoverPanel = hidden("GameOver");
  gm->win = hidden("Win");
  gm->lose = hidden("Lose");
  timer->small_Djs = &object("Mark", gmObject).addComponent<engine::Image>();
  h.step();
  // The missing config table is reported once at creation; tests read only their own lines.
  h.log().clear();
}

ModesFixture::~ModesFixture() {
  sdk::analytics::setEventsFile({});
  std::error_code ignored;
  // The overload with an error code reports a failed removal through it instead of throwing, which
  // matters in a destructor.
  fs::remove_all(resourceRoot, ignored);
}

void ModesFixture::write(const std::string& relativePath, std::string_view content) {
  // Resource names contain Chinese characters, so the path is converted from UTF-8 explicitly and
  // does not depend on the platform's narrow encoding.
  writeFile(resourceRoot / engine::files::pathFromUtf8(relativePath), content.data(),
            content.size());
  h.engine().resources().rescan();
}

void ModesFixture::writePictures(const std::string& folder, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    writeFile(resourceRoot / engine::files::pathFromUtf8(folder + "/" + name + ".png"),
              kTinyPng.data(), kTinyPng.size());
  }
  // One rescan after the loop makes the whole batch visible.
  h.engine().resources().rescan();
}

void ModesFixture::writeTileTemplate() {
  write("Prefab/不同类别1.template.json", R"({"object": {"name": "不同类别1",
      "components": [{"type": "BoxCollider", "fields": {"size": [100, 100, 1]}}],
      "children": [{"name": "Image", "components": [{"type": "Image"}]}]}})");
}

void ModesFixture::writeScatteredTemplate() {
  write("Prefab/不同类别.template.json",
        R"({"object": {"name": "不同类别", "components": [{"type": "Image"}]}})");
}

// The card type's name is spliced between two raw strings as a component type. The order of the
// children matters: the face comes first because tests read a card's picture from child 0, and it
// starts inactive so that a new card shows its back.
void ModesFixture::writeCardTemplate(const std::string& path, const std::string& cardType) {
  write(path + ".template.json", R"({"object": {"name": "card", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": ")" +
                                     cardType + R"("}],
      "children": [
        {"name": "正面", "active": false, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"}]},
        {"name": "背面", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"}]}]}})");
}

void ModesFixture::writeMarkTemplates() {
  for (const char* mark : {"圈", "叉"}) {
    write(std::string("Prefab/") + mark + ".template.json",
          std::string(R"({"object": {"name": ")") + mark +
              R"(", "components": [{"type": "WrongOrRight"}]}})");
  }
}

// Builds the level as text. Each pair adds two children and puts their ids into the two lists of
// RandomDifferent: pair 0 stands at x = 200 with ids 10 (up) and 11 (down), pair 1 at x = 500 with
// ids 20 and 21. The names, "up0" and "down0" and so on, are what tests use to recognise the
// halves of a pair.
void ModesFixture::writeLevel(const std::string& path, int pairs, bool nested) {
  std::string up, down, children;
  // Spots lie at z = -1, nearer to the camera at z = -100 than the picture at z = 0, which fills
  // the screen behind them.
  auto spot = [](const std::string& name, int x, int y) {
    return R"({"name": ")" + name + R"(", "tag": "Right", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(, -1],
        "components": [{"type": "BoxCollider", "fields": {"size": [100, 100, 1]}}],
        "children": [{"name": "ring", "active": false}, {"name": "tick", "active": false}]})";
  };
  for (int i = 0; i < pairs; ++i) {
    const int x = 200 + 300 * i;
    for (auto [half, y, ids] : {std::tuple{"up", 1400, &up}, std::tuple{"down", 500, &down}}) {
      const int id = 10 * (i + 1) + (y == 500 ? 1 : 0);
      const std::string name = half + std::to_string(i);
      *ids += std::string(ids->empty() ? "" : ", ") + R"({"ref": )" + std::to_string(id) + "}";
      std::string entry =
          nested ? R"({"name": ")" + name + R"(", "children": [)" + spot("spot", x, y) + "]}"
                 : spot(name, x, y);
      // Position 1 is just behind the opening brace, so the id lands on the outermost object: the
      // spot itself, or the group around it when nested.
      entry.insert(1, R"("id": )" + std::to_string(id) + ", ");
      // The leading comma is right for the first entry too, because the "picture" child always
      // stands before these.
      children += ", " + entry;
    }
  }
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  write(path + ".template.json", R"({"object": {"name": ")" + name + R"(", "components": [
      {"type": "RandomDifferent", "fields": {"updifferentList": [)" +
                                     up + R"(], "downdifferentList": [)" + down + R"(]}}],
      "children": [{"name": "picture", "tag": "Wrong", "position": [540, 960, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [1080, 1920, 1]}}]})" +
                                     children + "]}}");
}

engine::GameObject& ModesFixture::object(const std::string& name, engine::GameObject* parent) {
  return h.scene().createObject(name, parent ? &parent->transform() : nullptr);
}

engine::GameObject& ModesFixture::canvas() {
  auto& go = object("Canvas");
  go.addComponent<engine::RectTransform>();
  go.addComponent<engine::Canvas>();
  return go;
}

void ModesFixture::mainCamera() {
  auto& go = object("Main Camera");
  go.setTag("MainCamera");
  // An orthographic size is half the visible height: 960 around y = 960 shows 0 to 1920, and x =
  // 540 is the middle of the 1080 width.
  go.transform().setPosition({540, 960, -100});
  go.addComponent<engine::Camera>().setOrthographicSize(960);
}

std::vector<engine::GameObject*> ModesFixture::children(const engine::GameObject& parent) {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < parent.transform().childCount(); ++i) {
    if (engine::Transform* c = parent.transform().child(i)) out.push_back(&c->gameObject());
  }
  return out;
}

// A negative index reads the object itself. A missing child, image or sprite gives an empty name,
// so callers need no null checks.
std::string ModesFixture::pictureOn(const engine::GameObject& object, int child) {
  const engine::GameObject* holder = &object;
  if (child >= 0) {
    engine::Transform* c = object.transform().child(child);
    if (!c) return "";
    holder = &c->gameObject();
  }
  const auto* image = holder->getComponent<engine::Image>();
  return image && image->sprite ? image->sprite->name() : "";
}

// Counts lines, not occurrences: a line that mentions the text twice counts once.
int ModesFixture::errorsMentioning(std::string_view text) {
  int n = 0;
  for (const auto& line : h.log().lines(engine::LogLevel::Error)) {
    if (line.find(text) != std::string::npos) ++n;
  }
  return n;
}

std::vector<sdk::analytics::LoggedEvent> ModesFixture::events() const {
  // No file yet: nothing was sent.
  sdk::analytics::flush();
  if (!fs::exists(sdk::analytics::eventsFile())) return {};
  return sdk::analytics::readEvents(sdk::analytics::eventsFile());
}

// Sets the state of a running game directly, on the manager and the timer alike so that their
// clocks agree. The total of 600 is shared out over the answers: wincount 5 gives 120 for each
// picture, 1 gives 600. wincount must be positive because it is the divisor. Counters from an
// earlier run are left as they are.
void ModesFixture::startTimedRun(int wincount) {
  gm->isnotct = true;
  gm->isstart = true;
  gm->wincount = wincount;
  gm->bigerTime = 600;
  gm->smallTime = 600.0f / static_cast<float>(wincount);
  timer->biger_Time = gm->bigerTime;
  timer->small_Time = gm->smallTime;
}
