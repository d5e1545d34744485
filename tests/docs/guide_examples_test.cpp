// The examples of docs/framework-guide.md. The guide quotes the code between the "guide:"
// markers word for word (the docs_guide_snippets test checks it), so every example the guide
// shows is compiled and run here.

#include "bundle_fixture.h"
#include "core/coroutine_controller.h"
#include "core/json_helper.h"
#include "core/loop/main_loop.h"
#include "engine/prepared_instance.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_file.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/workers.h"
#include "localization/localization_mgr.h"
#include "objpool/object_pool.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"
#include "sound/sound_manager.h"
#include "ui/base_window.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_manager.h"
#include "ui/ui_res_path_attribute.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>

// guide: component
// A component: a class deriving from engine::Component that names itself with
// ENGINE_COMPONENT and overrides the hooks it needs.
class Spinner : public engine::Component {
  ENGINE_COMPONENT(Spinner)

 public:
  float degreesPerSecond = 90;
  int turns = 0;

  void Reset() { turns = 0; }

 protected:
  void onStart() override { startRoutine(countTurns()); }

 private:
  engine::Routine countTurns() {
    for (;;) {
      co_yield engine::waitSeconds(360 / degreesPerSecond);
      ++turns;
    }
  }
};

// In the .cpp: the fields a scene file may set and the operations callable by name.
ENGINE_DESCRIBE(Spinner) {
  t.field("degreesPerSecond", &Spinner::degreesPerSecond);
  t.method("Reset", &Spinner::Reset);
}
// guide: end

namespace {

// guide: scene-file
constexpr const char* kSpinnerScene = R"({"objects": [
  {"id": 1, "name": "Wheel", "components": [
    {"type": "Spinner", "id": 2, "fields": {"degreesPerSecond": 360}}]}]})";
// guide: end

class GuideExamples : public ::testing::Test {
 protected:
  engine::testing::Harness& h() { return game.harness(); }
  bundletest::BundleGame game;
};

TEST_F(GuideExamples, AComponentTypeComesAliveFromASceneFile) {
  // guide: scene-load
  engine::types().add<Spinner>();
  engine::loadSceneText(h().scene(), kSpinnerScene, "spinner.json");

  engine::GameObject* wheel = h().find("Wheel");
  engine::Ref<Spinner> spinner = wheel->getComponent<Spinner>();
  h().stepSeconds(2.1);  // a turn a second
  EXPECT_EQ(spinner->turns, 2);

  spinner->invoke("Reset", 0);  // runs in a later frame, never inside the call
  EXPECT_EQ(spinner->turns, 2);
  h().step();
  EXPECT_EQ(spinner->turns, 0);

  h().scene().destroy(*wheel);
  EXPECT_FALSE(spinner) << "a handle reads as absent as soon as destroy is asked for";
  EXPECT_EQ(h().scene().roots().size(), 1u) << "the scene lets go at the end of the frame";
  h().step();
  EXPECT_TRUE(h().scene().roots().empty());
  // guide: end
}

TEST_F(GuideExamples, TheNextPictureIsGotReadyAheadAndOnlyPlacedWhenItOpens) {
  game.write("Levels/7.template.json", R"({"object": {"name": "Level7",
      "components": [{"type": "Spinner"}], "children": [{"name": "Sky"}, {"name": "Sea"}]}})");
  engine::types().add<Spinner>();
  engine::GameObject& board = h().scene().createObject("Board");
  // guide: ahead
  // A second before the picture opens: the template is read and parsed on a worker thread,
  // then its objects are built a few per frame (Resources::templateObjectsPerFrame).
  auto reading = h().engine().resources().loadAhead<engine::Template>("Levels/7");
  while (!reading->isDone()) h().step();

  // Then its copy is built outside the scene, Scene::preparationBudget pieces a frame;
  // nothing of it is live yet (a routine can co_yield engine::waitFor(next) instead).
  std::shared_ptr<engine::PreparedInstance> next =
      h().scene().prepare(reading->assetAs<engine::Template>());
  while (!next->isDone()) h().step();
  EXPECT_EQ(board.transform().childCount(), 0);

  // The frame that opens the picture only places it, as instantiate would have.
  engine::GameObject* level = next->activate(&board.transform());
  EXPECT_EQ(level->name(), "Level7(Clone)");
  EXPECT_TRUE(level->getComponent<Spinner>()->isActiveAndEnabled());
  // guide: end
}

TEST_F(GuideExamples, ResourcesComeFromTheStoreAndFromABundle) {
  game.write("Texts/greeting.txt", "hello from the store");
  game.write("Cards/back.png", bundletest::pngBytes(4, 6));
  // What `bundletool build --root RESOURCES --out DIR cards=Cards` does when the game is built;
  // then only the bundle holds the picture.
  game.buildBundles({"cards=Cards"});
  game.removeFromStore("Cards/back.png");
  game.harness();

  // guide: load-store
  auto* resources = Game::ResourceManager::Instance();
  auto greeting = resources->Load<engine::TextAsset>("Texts/greeting");
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->text(), "hello from the store");

  std::string loaded;
  resources->LoadAsync<engine::TextAsset>("Texts/greeting",
                                          [&](std::shared_ptr<const engine::TextAsset> text) {
                                            loaded = text ? text->text() : "missing";
                                          });
  EXPECT_EQ(loaded, "hello from the store") << "cached, so the answer comes at once";
  // guide: end

  // guide: load-bundle
  auto* bundles = Game::AssetBundleManager::Instance();
  engine::RoutineHandle opening = bundles->startRoutine(bundles->LoadAllAssetBundles());
  while (opening.running()) h().step();

  auto back = resources->Load<engine::Sprite>("Cards/back");
  ASSERT_TRUE(back) << "from the bundle: the store has no copy";
  EXPECT_EQ(back->height(), 6);
  // guide: end
}

// guide: pool
TEST_F(GuideExamples, APoolHandsOutClonesAndTakesThemBack) {
  engine::GameObject& bullet = h().scene().createObject("Bullet");
  engine::GameObject& idle = h().scene().createObject("Idle bullets");

  Game::ObjPool::Core::ObjectPool<> bullets(&bullet, /*increaseCount=*/4, &idle.transform(),
                                            /*maxCount=*/16);
  engine::GameObject* shot = bullets.Pop();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "Bullet(Clone)");
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_EQ(bullets.Count(), 4) << "one step of four was made";

  EXPECT_TRUE(bullets.Push(shot));
  EXPECT_FALSE(shot->activeSelf()) << "parked inactive, ready for the next Pop";
}
// guide: end

TEST_F(GuideExamples, TheSoundManagerPlaysMusicAndEffectsByName) {
  game.write("Sounds/tap.wav", bundletest::wavBytes(2205));     // 0.1 s
  game.write("Sounds/theme.wav", bundletest::wavBytes(88200));  // 4 s
  game.harness();

  // guide: sound
  auto* sound = Game::SoundManager::Instance();
  EXPECT_TRUE(sound->PlayBGMFadeIn("theme", /*fadeInTime=*/1.0f));
  EXPECT_TRUE(sound->PlaySound2D("tap"));
  h().step();
  EXPECT_TRUE(sound->IsBGMPlayingWith("theme"));
  EXPECT_TRUE(sound->IsSoundPlaying("tap"));

  h().stepSeconds(0.2);
  EXPECT_FALSE(sound->IsSoundPlaying("tap")) << "the engine's clock ends the clip";
  sound->StopBGMFadeOut(0.5f);
  h().stepSeconds(0.6);
  EXPECT_FALSE(sound->IsBGMPlaying());
  // guide: end
}

// guide: window
// A question card above the normal windows: Popup layer, a black mask behind it, a pop-in
// animation, and the back key or a tap on the mask closes it.
class HelloWindow : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
  ENGINE_COMPONENT(HelloWindow)

 public:
  void EnterAnimation(const Game::UI::WindowData&, std::function<void()> onComplete) override {
    ScaleTo(&panel(), {0.5f, 0.5f, 1}, {1, 1, 1}, 0.25f, std::move(onComplete));
  }
  void ExitAnimation(const Game::UI::WindowData&, std::function<void()> onComplete) override {
    ScaleTo(&panel(), {1, 1, 1}, {0.5f, 0.5f, 1}, 0.15f, std::move(onComplete));
  }

 protected:
  void OnInitProperty(Game::UI::UIWindowProperty& property) override {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
    property.bgMaskAlpha = 0.6f;
  }
  void OnBeforeShow(const Game::UI::WindowData& showData) override {
    const std::any* name = showData ? (*showData)["name"] : nullptr;
    auto* title = Game::UI::Core::UITools::FindDeepChild<engine::Text>(&gameObject(), "Title");
    if (title && name) title->setText("Hello, " + std::any_cast<std::string>(*name));
  }
  void OnClickCollider(engine::GameObject* clicked) override {
    if (clicked->name() == "OkButton") Hide();
  }
  void OnClickBgMask() override { Hide(); }
  void OnAndroidBackDown() override { Hide(); }

 private:
  engine::Transform& panel() { return *transform().find("Panel"); }
};

ENGINE_DESCRIBE(HelloWindow) {}

// The class's template: "UIPrefabs/HelloWindow.template.json" in the resource store or in a
// bundle.
const Game::UI::UIResPathAttribute kHelloWindowPath(HelloWindow::staticType(),
                                                    "UIPrefabs/HelloWindow");
// guide: end

// guide: window-template
constexpr const char* kHelloWindowTemplate = R"({"object": {
  "name": "HelloWindow",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"type": "Canvas", "fields": {"overrideSorting": true}}],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [800, 500]}},
      {"type": "Image", "fields": {"raycastTarget": true}}],
     "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [700, 120]}},
        {"type": "Text", "fields": {"text": "Hello"}}]},
      {"name": "OkButton", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 120],
                                             "anchoredPosition": [0, -150]}},
        {"type": "Image", "fields": {"raycastTarget": true}},
        {"type": "Button"}]}]}]}})";
// guide: end

// guide: window-opener
// The button's target: a component whose operation the scene file's binding names.
class HelloOpener : public engine::Component {
  ENGINE_COMPONENT(HelloOpener)

 public:
  void OpenHello() {
    auto data = std::make_shared<Game::UI::UIWindowContextData>("hello");
    data->Set("name", std::string("player"));
    Game::UI::UIManager::Instance()->ShowWindow<HelloWindow>(data);
  }
};

ENGINE_DESCRIBE(HelloOpener) {
  t.method("OpenHello", &HelloOpener::OpenHello);
}
// guide: end

// guide: window-scene
constexpr const char* kMenuScene = R"({"objects": [
  {"id": 1, "name": "UI Root", "layer": 5, "children": [
    {"id": 2, "name": "UICamera", "components": [
      {"type": "Camera", "id": 3, "fields": {"orthographicSize": 960}}]},
    {"id": 4, "name": "Canvas", "layer": 5, "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"worldCamera": {"ref": 3}}}],
     "children": [
      {"id": 5, "name": "HelloButton", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
        {"type": "Image", "fields": {"raycastTarget": true}},
        {"type": "HelloOpener", "id": 6},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": 5}, "component": "HelloOpener", "method": "OpenHello"}]}}]}]}]}]})";
// guide: end

TEST_F(GuideExamples, AWindowOpensFromAButtonAndTheBackKeyClosesIt) {
  game.write("UIPrefabs/HelloWindow.template.json", kHelloWindowTemplate);
  game.harness();
  engine::types().add<HelloOpener>();
  ASSERT_TRUE(engine::loadSceneText(h().scene(), kMenuScene, "menu.json"));
  h().step();

  // guide: window-test
  auto* ui = Game::UI::UIManager::Instance();
  h().tap({540, 960});  // the middle of the 1080 x 1920 screen, where HelloButton is
  h().step();
  auto* hello = ui->GetWindow<HelloWindow>();
  ASSERT_NE(hello, nullptr);
  EXPECT_TRUE(hello->IsLock()) << "locked while it animates in";
  h().stepSeconds(0.3);
  EXPECT_FALSE(hello->IsLock());
  EXPECT_EQ(ui->GetCurrentTopWindow(), hello);
  EXPECT_TRUE(hello->HasColliderBg()) << "the black mask behind it";
  EXPECT_GE(hello->gameObject().getComponent<engine::Canvas>()->sortingOrder,
            static_cast<int>(Game::UI::UIWindowType::Popup));
  auto* title = Game::UI::Core::UITools::FindDeepChild<engine::Text>(&hello->gameObject(), "Title");
  EXPECT_EQ(title->text(), "Hello, player");

  h().key(engine::Key::Back);
  h().stepSeconds(0.3);
  EXPECT_FALSE(ui->IsWindowShown<HelloWindow>());
  // guide: end
}

TEST_F(GuideExamples, WorkerThreadsHandResultsToTheMainThread) {
  game.harness();
  // guide: main-loop
  Game::Loop::MainLoop::Init();  // on the main thread, before any job starts
  int score = 0;
  // Background work goes through the engine's pool: worker threads, or slices between frames.
  engine::Task<void> job = engine::workers().run([&score] {
    int computed = 6 * 7;  // the slow part, off the main thread
    Game::Loop::MainLoop::DispatchMainQueue([&score, computed] { score = computed; });
  });
  job.wait();
  EXPECT_EQ(score, 0) << "nothing runs until the queue's per-frame step";
  h().step();
  EXPECT_EQ(score, 42);
  // guide: end
}

TEST_F(GuideExamples, TheCoroutineControllerRunsDelayedActionsAndPausableRoutines) {
  game.harness();
  // guide: coroutines
  auto* controller = Game::CoroutineController::Instance();
  bool hinted = false;
  controller->DelayDoAction(1.5f, [&hinted] { hinted = true; });

  int ticks = 0;
  auto ticker = [](int& count) -> engine::Routine {
    for (;;) {
      ++count;
      co_yield engine::nextFrame();
    }
  };
  auto info = Game::CoroutineController::CreateCoroutine(ticker(ticks));
  info->Start();  // the first step runs inside Start
  h().step(3);
  info->Pause();
  h().step(3);
  EXPECT_EQ(ticks, 4) << "paused frames do not step it";
  info->Stop();
  EXPECT_FALSE(info->isRunning());

  h().stepSeconds(1.5);
  EXPECT_TRUE(hinted);
  // guide: end
}

// guide: json
struct LevelScore {
  int level = 0;
  int stars = 0;
  std::vector<float> seconds;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelScore, level, stars, seconds)

TEST_F(GuideExamples, JsonHelperRoundTripsAType) {
  game.harness();
  using JsonUtil::JsonHelper;
  LevelScore score{3, 2, {12.5f, 9.0f}};
  std::optional<std::string> text = JsonHelper::ToJson(score);
  EXPECT_EQ(text, R"({"level":3,"seconds":[12.5,9.0],"stars":2})");

  std::optional<LevelScore> back = JsonHelper::ToObject<LevelScore>(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seconds.size(), 2u);

  EXPECT_FALSE(JsonHelper::ToObject<LevelScore>(R"({"level": "three"})"))
      << "a document of the wrong shape is nullopt and one warning";
}
// guide: end

TEST_F(GuideExamples, LocalizedTextsComeFromTheLanguageStore) {
  game.harness();
  // guide: localization
  LocalizationMgr::AddLanguage("c_english", "hello_title", "Hello!");
  LocalizationMgr::AddLanguage("c_chs", "hello_title", "你好！");

  LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  EXPECT_EQ(LocalizationMgr::GetString("hello_title"), "Hello!");
  LocalizationMgr::ChangeLanguage(LanguageName::c_chs);
  EXPECT_EQ(LocalizationMgr::GetString("hello_title"), "你好！");
  LocalizationMgr::OnLocalLize().raise();  // texts on screen take the new language
  // guide: end
  LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  LocalizationMgr::Clear();
}

// The real player, headless: a press on the gear, then what the screen shows and what was
// heard.
TEST_F(GuideExamples, ThePlayerOpensTheSettingsFromTheGear) {
  const std::filesystem::path out = game.root() / "run";
  // guide: player
  std::string command = std::string(PICPUZZLE_PLAYER) + " --headless --frames 40" + " --data-dir " +
                        (out / "data").string() + " --press SettingsButton@5" + " --dump-screen " +
                        (out / "screen.json").string() + " --audio-out " +
                        (out / "heard.wav").string() + " 2>&1";
  testsupport::CommandResult run = testsupport::runCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  nlohmann::json screen = nlohmann::json::parse(std::ifstream(out / "screen.json"));
  EXPECT_EQ(screen["topWindow"], "SettingsWindow");

  std::vector<std::uint8_t> wav = bundletest::readFile(out / "heard.wav");
  const std::size_t samples = (wav.size() - 44) / 2;  // 16-bit, after the 44-byte header
  EXPECT_EQ(samples, 40u * 800 * 2) << "800 stereo frames of sound per 1/60 s frame";
  const auto* pcm = reinterpret_cast<const std::int16_t*>(wav.data() + 44);
  EXPECT_TRUE(std::any_of(pcm, pcm + samples, [](std::int16_t v) { return v != 0; }))
      << "the menu's music and the window's sound were heard";
  // guide: end
}

}  // namespace
