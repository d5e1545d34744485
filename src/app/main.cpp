// The desktop player: parses the command line, sets up the engine and its backend, opens the
// scene and runs it.

#include "app/autoplay.h"
#include "app/bundle_startup.h"
#include "app/content_folder.h"
#include "app/options.h"
#include "app/player.h"
#include "app/press_driver.h"
#include "app/screen_dump.h"
#include "backends/backend_factory.h"
#include "core/fps.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/wav_recorder.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_file.h"
#include "engine/workers.h"
#include "game/game_types.h"
#include "game/windows/game_settings.h"
#include "sound/sound_sample.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kDefaultScene = "Scenes/game";
constexpr const char* kLogFile = "picpuzzle.log";

// The program's start as --frame-stats counts it: the first thing run after the libraries
// are loaded.
const app::FrameStats::WallClock::time_point kProgramStart = app::FrameStats::WallClock::now();

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) {
    std::cerr << "picpuzzle: " << error << "\n" << app::usageHint();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  // Without its files the game cannot start; said before anything touches the data folder.
  const auto assets = options->assets.value_or(app::installedContentFolder());
  if (auto why = app::contentFolderProblem(assets, !options->streamingAssets)) {
    std::cerr << "picpuzzle: " << app::contentFolderMessage(assets, *why) << "\n";
    return 1;
  }
  // An output that can never be written is a usage error, found before anything runs.
  for (const auto& [option, file] : {std::pair{"--screenshot", &options->screenshot},
                                     {"--dump-screen", &options->dumpScreen},
                                     {"--frame-stats", &options->frameStats},
                                     {"--audio-out", &options->audioOut}}) {
    if (!*file) continue;
    if (auto why = engine::files::unwritableOutputReason(**file)) {
      std::cerr << "picpuzzle: " << option << ": " << *why << "\n" << app::usageHint();
      return 2;
    }
  }
  // Before anything hands work to the pool.
  if (options->inlineWorkers) engine::setWorkersMode(engine::Workers::Mode::Inline);
  // Every line goes to the log file in the data folder; the terminal shows what went wrong.
  if (options->dataDir) engine::platform::setPersistentDataPath(*options->dataDir);
  engine::log::setStderrLevel(options->verbose ? engine::LogLevel::Info
                                               : engine::LogLevel::Warning);
  std::string logError;
  const auto logFile = engine::platform::persistentDataPath() / kLogFile;
  if (!engine::log::setFile(logFile, engine::log::kLogFileMaxBytes, &logError)) {
    // A data folder that cannot be used is said once, when the engine starts.
    engine::log::write(engine::platform::inUnusableDataFolder(logFile) ? engine::LogLevel::Info
                                                                       : engine::LogLevel::Warning,
                       "no log file is kept: " + logError);
  }
  if (options->language) {
    engine::platform::setSystemLanguage(engine::platform::languageFromLocale(*options->language));
    GameSettings::languageFromCommandLine = true;
  }
  // An unwritable recording is a usage error, found before anything runs.
  std::unique_ptr<engine::WavRecorder> recorder;
  if (options->audioOut) {
    recorder = engine::WavRecorder::open(*options->audioOut, error);
    if (!recorder) {
      std::cerr << "picpuzzle: " << error << "\n" << app::usageHint();
      return 2;
    }
  }
  engine::platform::setStreamingAssetsPath(options->streamingAssets.value_or(assets / "streaming"));

  engine::Engine::Options engineOptions;
  engineOptions.resourceRoots = {assets / "resources"};
  if (options->dataDir) engineOptions.dataDir = *options->dataDir;
  // Every launch plays differently unless a seed is asked for; the log keeps the seed, so a
  // launch can be repeated.
  const std::uint64_t seed = options->seed.value_or(engine::Random::entropySeed());
  engineOptions.seed = seed;
  // Fixed frames (headless, screenshots, autoplay) run on a real clock of their own, so they
  // repeat, in a window or a browser too; a played window keeps the wall clock.
  const bool fixedFrames =
      options->headless || options->screenshot.has_value() || options->autoplay.has_value();
  app::SteppedClock steppedClock;
  if (fixedFrames) engineOptions.clock = steppedClock.reader();
  engine::Engine engine(std::move(engineOptions));
  engine::log::infof("random seed {} (--seed {} plays this launch again)", seed, seed);
  registerGameTypes();
  Game::registerSoundTypes();
  // The window draws every sprite it loads: their pixels are decoded on the worker pool while
  // the frame goes on (headless, they never are).
  if (!options->headless) engine.resources().decodeSpritesAhead(true);
  if (options->assetCacheBytes) engine.resources().setCacheBudget(*options->assetCacheBytes);

  // The window manager finds the UI root in a bundle as the scene comes alive: the bundles the
  // first screen needs are open before it loads.
  app::openBundlesBeforeTheScene(engine);
  if (options->scene.empty()) {
    // The game's own scene not reading means damaged files: one line on the terminal, the
    // reasons in the log file. Bringing it alive may have its own warnings to say.
    engine::log::setStderrEnabled(false);
    auto objects = engine::readScene(engine.scene(), kDefaultScene);
    engine::log::setStderrEnabled(true);
    if (!objects) {
      std::cerr << "picpuzzle: "
                << app::contentFolderMessage(assets, "its scene \"" + std::string(kDefaultScene) +
                                                         "\" cannot be read (" + kLogFile +
                                                         " in the data folder says why)")
                << "\n";
      return 1;
    }
    engine.scene().adopt(std::move(*objects));
  } else if (!engine::loadScene(engine.scene(), options->scene)) {
    return 1;
  }
  if (options->fps) {
    // The player's own counter: it outlives scene loads and stays out of listings.
    auto& counter = engine.scene().createObject("[FPS]");
    counter.setPersistent(true);
    counter.setHiddenInHierarchy(true);
    counter.addComponent<Game::FPS>();
  }
  // The window opens after the scene is loaded: the menu's pictures decode on the workers while
  // the window and its renderer are made (a good part of a cold start).
  std::string backendError;
  std::unique_ptr<engine::Backend> backend =
      engine::makeBackend(options->headless ? "null" : "sdl", backendError);
  if (!backend) {
    std::cerr << "picpuzzle: cannot open the game window (" << backendError
              << "); to play without a display, run: picpuzzle --headless --autoplay 1\n";
    return 1;
  }

  app::RunLimits limits;
  // A screenshot run is a tool's: its fixed frames go as fast as they are drawn.
  limits.realTime = !options->headless && !options->screenshot;
  limits.frames = options->frames;
  limits.fixedSteps = fixedFrames;
  if (fixedFrames) limits.steppedClock = &steppedClock;
  app::FrameStats frameStats(kProgramStart);
  if (options->frameStats) limits.stats = &frameStats;
  std::unique_ptr<app::Autoplay> autoplay;
  if (options->autoplay) {
    app::AutoplayOptions a;
    a.runs = *options->autoplay;
    a.accuracy = options->accuracy;
    a.seed = seed;
    a.startLevel = options->level;
    a.mode = options->mode;
    autoplay = std::make_unique<app::Autoplay>(engine, a, std::cout);
    limits.finished = [&] { return autoplay->afterFrame(); };
  }
  app::PressDriver presses(engine, options->presses, std::cerr);
  int status = 0;
  {
    const engine::BackendAttachment attachment(engine, *backend, [&](engine::Input& input) {
      presses.feed(input);
      if (autoplay) autoplay->feed(input);
    });
    // A recording sits between the engine and the backend's sink; the attachment's end
    // disconnects it with the rest.
    if (recorder) {
      recorder->passOnTo(backend->audioSink());
      engine.audio().setSink(recorder.get());
    }
    app::run(engine, attachment, limits);
  }
  if (options->screenshot && !backend->saveScreenshot(*options->screenshot)) status = 1;
  if (options->dumpScreen) {
    std::string why;
    if (!app::writeScreenDump(engine, *options->dumpScreen, why)) {
      std::cerr << "picpuzzle: --dump-screen: " << why << "\n";
      status = 1;
    }
  }
  if (options->frameStats) {
    std::string why;
    if (!frameStats.write(*options->frameStats, why)) {
      std::cerr << "picpuzzle: --frame-stats: " << why << "\n";
      status = 1;
    }
  }
  // A press that found nothing to tap is what a test of the screens needs to hear about.
  if (!presses.finish()) status = 3;
  return status;
}
