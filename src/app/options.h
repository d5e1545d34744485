#pragma once
// The player's command line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// --press NAME[@FRAME]: tap the button or object named NAME at frame FRAME (without one, as
// soon as the press before it is over).
struct PressRequest {
  std::string name;
  std::optional<int> frame;
};

struct Options {
  bool help = false;
  bool headless = false;
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
  std::string scene;     // resource path of the scene to open
  std::optional<int> frames;
  std::optional<std::filesystem::path> screenshot;
  // Everything the mixer produces during the run, as a WAV file.
  std::optional<std::filesystem::path> audioOut;
  std::optional<std::filesystem::path> dataDir;
  // The shipped read-only files (asset bundles, advert configuration); beside the program
  // when absent.
  std::optional<std::filesystem::path> streamingAssets;
  std::optional<std::string> language;  // a POSIX locale name ("zh_TW", "th")
  std::optional<std::uint64_t> seed;
  // Automated play: this many timed runs, right answers with this probability, from this
  // saved level, every picture of this mode.
  std::optional<int> autoplay;
  double accuracy = 1.0;
  std::optional<int> level;
  std::optional<int> mode;
  std::vector<PressRequest> presses;
  std::optional<std::filesystem::path> dumpScreen;
  // At exit, every frame's CPU time and interval as JSON.
  std::optional<std::filesystem::path> frameStats;
  // The budget of the resource store's unused decoded assets, when not its default.
  std::optional<std::size_t> assetCacheBytes;
  // Background work on the main thread between frames instead of on worker threads.
  bool inlineWorkers = false;
  // Show the frame-rate counter.
  bool fps = false;
};

// Parses argv; on a bad argument returns nothing and fills `error` with a message naming it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The help: every option with what it does, made from the parser's own declarations.
std::string usage();

// The line after a usage error: how the player is called and where its options are listed.
std::string usageHint();

}  // namespace app
