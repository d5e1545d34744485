/*
 * Builds the engine's services, steps them one frame at a time and takes them down in a fixed
 * order. frame() settles the pause state and the clock, feeds input to the UI, runs the game steps
 * unless paused, draws, and leaves destroys and asset work for the end. A file-wide pointer names
 * the current engine; construction and frame() each remember the one before, so that engines can
 * nest.
 */
#include "engine/engine.h"

#include "engine/audio/audio_mixer.h"
#include "engine/builtin_types.h"
#include "engine/bundles/url_loader.h"
#include "engine/draw_list.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/scheduler.h"
#include "engine/screen_report.h"
#include "engine/settings.h"
#include "engine/tween.h"
#include "engine/ui/ui_system.h"
#include "engine/workers.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

// Members are built in the order the header declares them, not the order listed here. resources_
// is declared before urls_, whose callback reaches it through `this`, and time_ before the
// scheduler and tweens that are given it.
Engine::Engine(Options options)
    : time_(std::move(options.clock)),
      random_(std::make_unique<Random>(options.seed ? *options.seed : Random::entropySeed())),
      input_(std::make_unique<Input>()),
      resources_(std::make_unique<Resources>(std::move(options.resourceRoots))),
      urls_(std::make_unique<UrlLoader>(
          [this](AssetKind kind, std::string_view path) { return resources_->load(kind, path); })),
      scheduler_(new Scheduler(time_)),
      tweens_(std::make_unique<TweenRunner>(time_)),
      audio_(std::make_unique<AudioMixer>()),
      sceneLoader_(std::make_unique<SceneLoader>(*this)),
      ui_(std::make_unique<UiSystem>()),
      screenReport_(std::make_unique<ScreenReport>()),
      gui_(std::make_unique<Gui>()),
      drawn_(std::make_unique<DrawList>()),
      previous_(currentEngine) {
  // Has to come before the folder check and the settings below, since both depend on the data
  // path.
  if (!options.dataDir.empty()) platform::setPersistentDataPath(options.dataDir);
  time_.setFixedDeltaTime(options.fixedDeltaTime);
  currentEngine = this;
  log::beginDeferredFileLines();
  registerBuiltinTypes();
  // Said once at start, on the terminal: the game still runs, but the player should know.
  if (const auto& why = platform::persistentDataProblem()) {
    log::warningf("progress will not be kept: the data folder {} is unusable: {}",
                  log::clipped(platform::persistentDataPath().string()), *why);
  }
  settings_ = std::make_unique<Settings>(platform::persistentDataPath() / "settings.json");
  // Made last, when the current engine, the built-in types and the settings are all in place.
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  // Teardown code may ask for Engine::current(), so this engine becomes current for its duration.
  Engine* outer = currentEngine;
  currentEngine = this;
  // The systems go first: what they own (an SDK's worker threads, say) is joined while the
  // scene they hand results to is still there.
  for (auto& systems : stageSystems_) systems.clear();
  scene_.reset();
  // What the game saved last is on disk before the engine is gone.
  fileWrites().waitForAll();
  log::endDeferredFileLines();
  // If this engine was the current one, the engine before it takes over; if another was, that one
  // stays.
  currentEngine = outer == this ? previous_ : outer;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no engine is running");
  return *currentEngine;
}

bool Engine::hasCurrent() {
  return currentEngine != nullptr;
}

void Engine::addSystem(Stage stage, System system) {
  stageSystems_[static_cast<std::size_t>(stage)].push_back(std::move(system));
}

void Engine::runStage(Stage stage) {
  const auto& systems = stageSystems_[static_cast<std::size_t>(stage)];
  for (std::size_t i = 0; i < systems.size(); ++i) {
    try {
      systems[i]();
    } catch (const std::exception& e) {
      log::errorf("an engine system failed: {}", e.what());
    }
  }
}

void Engine::setApplicationPaused(bool paused, PauseReason reason) {
  // Reasons do not count up: setting one twice is undone by one clear. With Background (bit 1) and
  // Covered (bit 2) both set the value is 3, and clearing Covered leaves 1, still paused.
  const unsigned bit = 1u << static_cast<unsigned>(reason);
  pauseReasons_ = paused ? pauseReasons_ | bit : pauseReasons_ & ~bit;
}

void Engine::frame(float deltaSeconds) {
  Engine* outer = currentEngine;
  currentEngine = this;

  // Read once, so a pause requested during the frame takes effect from the next one. A pause set
  // and cleared between two frames is never heard by components.
  const bool paused = applicationPaused();
  if (paused != pauseHeard_) {
    pauseHeard_ = paused;
    scene_->sendApplicationPause(paused);
  }
  time_.beginFrame(deltaSeconds, paused);
  resources_->loadRequests();

  input_->beginFrame();
  if (inputSource_) inputSource_(*input_);
  ui_->processInput(*scene_, *input_);
  runStage(Stage::Input);

  if (!paused) runGameSteps();
  runStage(Stage::LateUpdate);
  if (!paused) audio_->advance(time_.unscaledDeltaTime());
  gui_->beginPass();
  scene_->runGui();
  runStage(Stage::Render);
  auto comingTextures = resources_->takeComingTextures();
  if (presenter_) {
    // Builds into drawn_, so the textures are attached afterwards, just before presenting.
    drawList();
    drawn_->comingTextures = std::move(comingTextures);
    presenter_(*drawn_);
  }
  if (!paused) scheduler_->resumeAtEndOfFrame();
  scene_->finishDestroys();
  scene_->releaseSome();
  scene_->advancePreparations();
  sceneLoader_->finishFrame();
  resources_->completeRequests();
  resources_->keepCacheToBudget();
  urls_->completeRequests();
  // Where there are no worker threads, background work runs here, between two frames.
  workers().runSlice(kInlineSliceBudget);

  currentEngine = outer;
}

const DrawList& Engine::drawList() {
  // The UI goes in first and the GUI items are appended behind it.
  ui_->buildDrawList(*scene_, *drawn_);
  gui_->appendTo(*drawn_);
  return *drawn_;
}

void Engine::runGameSteps() {
  scene_->runStarts();

  constexpr int kMaxFixedSteps = 8;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 into the next frame.
  fixedAccumulator_ += time_.deltaTime();
  float step = time_.fixedDeltaTime();
  for (int i = 0; step > 0 && fixedAccumulator_ >= step && i < kMaxFixedSteps; ++i) {
    fixedAccumulator_ -= step;
    time_.setInFixedStep(true);
    scene_->runFixedSteps();
    scheduler_->resumeAfterFixedStep();
    time_.setInFixedStep(false);
  }
  // Gives up on time that eight steps could not catch up with. After a 0.5 s frame at 0.02, 0.34
  // is left, more than 0.16, and is dropped; after 0.3 s the remaining 0.14 is kept. With a step
  // of 0 this also stops time from piling up.
  if (fixedAccumulator_ > step * kMaxFixedSteps) fixedAccumulator_ = 0;

  scene_->runUpdates();
  scheduler_->runDelayedCalls();
  scheduler_->resumeRoutines();
  tweens_->advance();
  // Last, so late updates see what updates, routines and tweens changed in this frame.
  scene_->runLateUpdates();
}

}  // namespace engine
