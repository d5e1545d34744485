#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usage() {
  return R"(usage: picpuzzle [options]

  --scene PATH        open the scene at this resource path (default: the game)
  --headless          run without a window or sound (the null backend)
  --frames N          stop after N frames
  --screenshot FILE   after the last frame, write what the window shows as a PNG
                      (needs a display: Xvfb, or SDL_VIDEODRIVER=offscreen)
  --audio-out FILE    record everything the game sounds during the run into FILE
                      (WAV, 48 kHz 16-bit stereo); works with --headless too
  --data-dir DIR      keep saved progress and settings in DIR instead of the
                      platform's data folder
  --streaming-assets DIR
                      read the shipped files (asset bundles under AssetBundles/)
                      from DIR instead of the assets beside the program
  --lang LOCALE       use this system language instead of the OS locale
                      (a locale name such as en_US, zh_CN, zh_TW, th, ru)
  --seed S            seed the random source: launches with one seed repeat
                      (without it, every launch plays differently)
  --autoplay N        play N timed runs by itself, tapping as a player would, and
                      print one JSON line per run
  --accuracy P        with --autoplay: answer right with probability P (0 to 1,
                      default 1)
  --level L           with --autoplay: start from saved level L
  --mode K            with --autoplay: make every picture of mode K (0 to 6)
  --press NAME[@FRAME]
                      tap the active button or tappable object named NAME (or
                      whose path ends in NAME) through the real input path, at
                      frame FRAME (from 0) or as soon as the press before is
                      over; repeatable, in order; a name that finds nothing to
                      tap makes the exit status 3
  --dump-screen FILE  at exit, write what is on screen as JSON: texts, buttons
                      and windows with their rectangles in design pixels
  --frame-stats FILE  at exit, write every frame's CPU time and interval, their
                      median, 99th percentile and worst, and the time from the
                      start to the first drawn frame, as JSON (milliseconds)
  --asset-cache MB    keep at most MB megabytes of decoded assets that nothing
                      uses any more (default 32), to try a tighter memory budget
  --fps               show the frame rate in the top right corner
  --verbose           show every log line on the terminal (by default only
                      warnings and errors; every line goes to picpuzzle.log in
                      the data folder)
  --help              show this help
)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--scene") {
      auto v = value("a resource path");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      int n = 0;
      if (!v) return std::nullopt;
      if (!parseNumber(*v, n) || n < 0) {
        error = "--frames needs a number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--screenshot") {
      auto v = value("a file name");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--audio-out") {
      auto v = value("a file name");
      if (!v) return std::nullopt;
      o.audioOut = *v;
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      // An empty folder would mean "the platform's", the player's real progress.
      if (v->empty()) {
        error = "--data-dir needs a folder, not an empty name";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--streaming-assets") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      // An empty folder would read the bundles from "/AssetBundles/...".
      if (v->empty()) {
        error = "--streaming-assets needs a folder, not an empty name";
        return std::nullopt;
      }
      o.streamingAssets = *v;
    } else if (a == "--lang") {
      auto v = value("a locale name");
      if (!v) return std::nullopt;
      o.language = *v;
    } else if (a == "--seed") {
      auto v = value("a number");
      std::uint64_t s = 0;
      if (!v) return std::nullopt;
      if (!parseNumber(*v, s)) {
        error = "--seed needs a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--autoplay" || a == "--level" || a == "--mode") {
      auto v = value("a whole number");
      int n = 0;
      if (!v) return std::nullopt;
      if (!parseNumber(*v, n) || (a != "--level" && n < 0) || (a == "--mode" && n > 6)) {
        error = a + (a == "--mode" ? " needs a mode from 0 to 6" : " needs a whole number") +
                ", not \"" + *v + "\"";
        return std::nullopt;
      }
      (a == "--autoplay" ? o.autoplay : a == "--level" ? o.level : o.mode) = n;
    } else if (a == "--accuracy") {
      auto v = value("a probability");
      if (!v) return std::nullopt;
      char* end = nullptr;
      double p = std::strtod(v->c_str(), &end);
      if (end != v->c_str() + v->size() || v->empty() || !(p >= 0 && p <= 1)) {
        error = "--accuracy needs a probability from 0 to 1, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.accuracy = p;
    } else if (a == "--press") {
      auto v = value("a name, or NAME@FRAME");
      if (!v) return std::nullopt;
      PressRequest press{*v, std::nullopt};
      if (auto at = v->rfind('@'); at != std::string::npos) {
        int frame = 0;
        if (!parseNumber(v->substr(at + 1), frame) || frame < 0) {
          error = "--press needs NAME or NAME@FRAME with a frame from 0, not \"" + *v + "\"";
          return std::nullopt;
        }
        press = {v->substr(0, at), frame};
      }
      if (press.name.empty()) {
        error = "--press needs the name of what to tap, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.presses.push_back(std::move(press));
    } else if (a == "--asset-cache") {
      auto v = value("a number of megabytes");
      std::size_t mb = 0;
      if (!v) return std::nullopt;
      if (!parseNumber(*v, mb) || mb > (std::size_t{1} << 20)) {
        error = "--asset-cache needs a whole number of megabytes, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.assetCacheBytes = mb << 20;
    } else if (a == "--fps") {
      o.fps = true;
    } else if (a == "--dump-screen") {
      auto v = value("a file name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--dump-screen needs a file name";
        return std::nullopt;
      }
      o.dumpScreen = *v;
    } else if (a == "--frame-stats") {
      auto v = value("a file name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--frame-stats needs a file name";
        return std::nullopt;
      }
      o.frameStats = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (!o.autoplay && (o.level || o.mode || o.accuracy != 1.0)) {
    error = "--accuracy, --level and --mode go with --autoplay";
    return std::nullopt;
  }
  if (o.screenshot && o.headless) {
    error = "--screenshot needs the window; it cannot be combined with --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
