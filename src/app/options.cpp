/*
 * Turns the command line into an Options value or a one-line refusal. Each option is declared once
 * with its help, the phrase for what its value must be, and a callback that checks and stores the
 * value. Parsing runs those callbacks, which write straight into the caller's Options and throw
 * when they refuse. Library errors are reworded into the same exception, and parseOptions turns it
 * into an error string. Rules that span several options are checked after the whole line is read.
 */
#include "app/options.h"

#include "app/content_folder.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>

namespace app {

namespace {

// Succeeds only when the whole text is the number: "12x", an empty text, a leading space or plus
// sign, and a value too large for T all fail. For an unsigned T a minus sign fails too.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A refused value, with the whole message; thrown from an option's callback during parsing.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The player's command line: every option, its help and what its value must be, declared once.
// The parser, the help text and the refusals all come from here.
class CommandLine {
 public:
  // The callbacks declared here keep references into `o`, so it must outlive this object.
  explicit CommandLine(Options& o) : app_("picpuzzle: a casual picture-puzzle game", "picpuzzle") {
    // Takes away CLI11's own help flag, which would end parsing with an exception. Help is
    // declared below as a plain flag instead, so the caller sees it in Options and prints the text
    // itself.
    app_.set_help_flag();
    app_.get_formatter()->column_width(24);
    app_.footer(
        "Exit status: 0 when the run ends normally, 1 when the game cannot start, 2 for a\n"
        "usage error, 3 when a --press finds nothing to tap.");
    declare(o);
  }

  // Parses args into the options given to the constructor; throws UsageError.
  void parse(const std::vector<std::string>& args) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The two specific handlers must stand before ParseError, their base class, or they would not
    // be reached. A UsageError thrown by a callback is no CLI11 error and passes through all three
    // unchanged.
    try {
      app_.parse(reversed);
    } catch (const CLI::ExtrasError&) {
      // Only one leftover argument is named, to keep the refusal to one line; a leading dash
      // decides whether it is called an option.
      const std::string extra = app_.remaining().front();
      throw UsageError((extra.starts_with('-') ? "unknown option \"" : "unexpected argument \"") +
                       extra + "\"");
    } catch (const CLI::ArgumentMismatch& e) {
      // "--frames: 1 required N missing": the option named first lacks its value.
      const std::string message = e.what();
      // The text before the first colon is the key into needs_, so "--frames" finds "a number of
      // frames" and the refusal reads "--frames needs a number of frames". A name not found there
      // falls back to the library's wording.
      const auto needed = needs_.find(message.substr(0, message.find(':')));
      if (needed == needs_.end()) throw UsageError(message);
      throw UsageError(needed->first + " needs " + needed->second);
    } catch (const CLI::ParseError& e) {
      throw UsageError(e.what());
    }
  }

  std::string help() const { return app_.help(); }

 private:
  // --name VALUE. `take` stores the value, or returns false to refuse it with "--name needs
  // <what>, not "<value>"". With nonEmpty an empty value is refused as missing.
  template <typename Take>
  void value(const std::string& name, const std::string& valueName, const std::string& what,
             const std::string& help, Take take, bool nonEmpty = false) {
    // Kept for the case where the value is absent altogether: the callback does not run then, and
    // parse() builds the refusal from this phrase. When an option is repeated, TakeLast hands the
    // callback the last value, so "--frames 5 --frames 9" stores 9.
    needs_[name] = what;
    app_.add_option_function<std::string>(
            name,
            [name, what, take, nonEmpty](const std::string& v) {
              if (nonEmpty && v.empty()) throw UsageError(name + " needs " + what);
              if (!take(v)) throw UsageError(name + " needs " + what + ", not \"" + v + "\"");
            },
            help)
        ->type_name(valueName)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }

  // Plain assignment from a string lets one template fill a string, an optional string or an
  // optional path. Unless nonEmpty is set, an empty value is accepted and still marks an optional
  // as given.
  template <typename T>
  void text(const std::string& name, const std::string& valueName, const std::string& what,
            const std::string& help, T& out, bool nonEmpty = false) {
    value(
        name, valueName, what, help,
        [&out](const std::string& v) {
          out = v;
          return true;
        },
        nonEmpty);
  }

  // Both bounds are inclusive. The bounds are captured by value because the callback runs after
  // this call has returned, while `out` stays a reference into the Options being filled.
  void wholeNumber(const std::string& name, const std::string& valueName, const std::string& what,
                   const std::string& help, std::optional<int>& out, int low, int high) {
    value(name, valueName, what, help, [&out, low, high](const std::string& v) {
      int n = 0;
      // A number beyond int, such as 3000000000, fails in parseNumber instead of wrapping, and
      // `out` is left untouched on a refusal.
      if (!parseNumber(v, n) || n < low || n > high) return false;
      out = n;
      return true;
    });
  }

  void flag(const std::string& name, const std::string& help, bool& out) {
    app_.add_flag_callback(
        name, [&out] { out = true; }, help);
  }

  // The texts here are what the user reads in the help, and the `what` phrases must fit after
  // "--name needs". A new option needs such a phrase in needs_, which value() and its wrappers add
  // by themselves.
  void declare(Options& o) {
    constexpr int kAny = std::numeric_limits<int>::max();
    text("--scene", "PATH", "a resource path",
         "open the scene at this resource path (default: the game)", o.scene);
    flag("--headless", "run without a window or sound (the null backend)", o.headless);
    wholeNumber("--frames", "N", "a number of frames", "stop after N frames", o.frames, 0, kAny);
    text("--screenshot", "FILE", "a file name",
         "after the last frame, write what the window shows as a PNG\n"
         "(needs a display: Xvfb, or SDL_VIDEODRIVER=offscreen)",
         o.screenshot);
    text("--audio-out", "FILE", "a file name",
         "record everything the game sounds during the run into FILE\n"
         "(WAV, 48 kHz 16-bit stereo); works with --headless too",
         o.audioOut);
    // An empty folder would mean "the platform's", the player's real progress.
    text("--data-dir", "DIR", "a folder",
         "keep saved progress and settings in DIR instead of the\nplatform's data folder",
         o.dataDir, true);
    text("--assets", "DIR", "a folder",
         "read the game's files (resources/ and streaming/) from DIR\n"
         "instead of " +
             std::string(contentFolderFromProgram()) + " beside the program",
         o.assets);
    // An empty folder would read the bundles from "/AssetBundles/...".
    text("--streaming-assets", "DIR", "a folder",
         "read the shipped files (asset bundles under AssetBundles/)\n"
         "from DIR instead of the streaming/ folder of the game's files",
         o.streamingAssets, true);
    text("--lang", "LOCALE", "a locale name",
         "use this system language instead of the OS locale\n"
         "(a locale name such as en_US, zh_CN, zh_TW, th, ru)",
         o.language);
    value("--seed", "S", "a whole number",
          "seed the random source: launches with one seed repeat\n"
          "(without it, every launch plays differently)",
          [&o](const std::string& v) {
            std::uint64_t s = 0;
            // Parsed as unsigned 64-bit, so the full range a seed can have is accepted and a
            // negative number is refused.
            if (!parseNumber(v, s)) return false;
            o.seed = s;
            return true;
          });
    wholeNumber("--autoplay", "N", "a whole number",
                "play N timed runs by itself, tapping as a player would, and\n"
                "print one JSON line per run",
                o.autoplay, 0, kAny);
    value("--accuracy", "P", "a probability from 0 to 1",
          "with --autoplay: answer right with probability P (0 to 1,\ndefault 1)",
          [&o](const std::string& v) {
            char* end = nullptr;
            const double p = std::strtod(v.c_str(), &end);
            // The end pointer must reach the end of the text, which refuses "0.5x"; the empty
            // check is needed because strtod would stop at that end having read nothing. The range
            // test is written as a negation so that "nan", for which both comparisons are false,
            // is refused as well.
            if (v.empty() || end != v.c_str() + v.size() || !(p >= 0 && p <= 1)) return false;
            o.accuracy = p;
            return true;
          });
    // The bounds span all of int, so the range test refuses nothing here and negative levels pass
    // through.
    wholeNumber("--level", "L", "a whole number", "with --autoplay: start from saved level L",
                o.level, std::numeric_limits<int>::min(), kAny);
    wholeNumber("--mode", "K", "a mode from 0 to 6",
                "with --autoplay: make every picture of mode K (0 to 6)", o.mode, 0, 6);
    // Declared without value(), because it gathers every occurrence instead of keeping the last,
    // so its phrase for a missing value has to be entered by hand.
    needs_["--press"] = "a name, or NAME@FRAME";
    // The callback receives the names in command-line order. Without extra arguments each --press
    // takes exactly one value; otherwise a list option would go on to swallow the plain words
    // after it.
    app_.add_option_function<std::vector<std::string>>(
            "--press",
            [&o](const std::vector<std::string>& presses) {
              for (const auto& v : presses) o.presses.push_back(pressOf(v));
            },
            "tap the active button or tappable object named NAME (or\n"
            "whose path ends in NAME) through the real input path, at\n"
            "frame FRAME (from 0) or as soon as the press before is\n"
            "over; repeatable, in order; a name that finds nothing to\n"
            "tap makes the exit status 3")
        ->type_name("NAME[@FRAME]")
        ->allow_extra_args(false);
    text("--dump-screen", "FILE", "a file name",
         "at exit, write what is on screen as JSON: texts, buttons\n"
         "and windows with their rectangles in design pixels",
         o.dumpScreen, true);
    text("--frame-stats", "FILE", "a file name",
         "at exit, write every frame's CPU time and interval, their\n"
         "median, 99th percentile and worst, and the time from the\n"
         "start to the first drawn frame, as JSON (milliseconds)",
         o.frameStats, true);
    value("--asset-cache", "MB", "a whole number of megabytes",
          "keep at most MB megabytes of decoded assets that nothing\n"
          "uses any more (default 32), to try a tighter memory budget",
          [&o](const std::string& v) {
            std::size_t mb = 0;
            // The limit is checked before the shift: 2^20 megabytes becomes 2^40 bytes, which fits
            // a 64-bit size. The stored figure is in bytes, so 32 becomes 33554432.
            if (!parseNumber(v, mb) || mb > (std::size_t{1} << 20)) return false;
            o.assetCacheBytes = mb << 20;
            return true;
          });
    value("--workers", "MODE", "\"threaded\" or \"inline\"",
          "run background work (decoding, reading ahead) on worker\n"
          "threads (\"threaded\", the default) or on the main thread\n"
          "between frames (\"inline\", as a build without threads does)",
          [&o](const std::string& v) {
            if (v != "threaded" && v != "inline") return false;
            o.inlineWorkers = v == "inline";
            return true;
          });
    flag("--fps", "show the frame rate in the top right corner", o.fps);
    flag("--verbose",
         "show every log line on the terminal (by default only\n"
         "warnings and errors; every line goes to picpuzzle.log in\nthe data folder)",
         o.verbose);
    flag("-h,--help", "show this help", o.help);
  }

  // NAME or NAME@FRAME; the frame follows the last '@'.
  static PressRequest pressOf(const std::string& v) {
    PressRequest press{v, std::nullopt};
    // Splitting at the last '@' lets a name contain one: "a@b@12" is the name "a@b" at frame 12.
    // What follows the last '@' must be a frame, so "a@b" alone is refused, and so is "a@".
    if (auto at = v.rfind('@'); at != std::string::npos) {
      int frame = 0;
      if (!parseNumber(v.substr(at + 1), frame) || frame < 0) {
        throw UsageError("--press needs NAME or NAME@FRAME with a frame from 0, not \"" + v + "\"");
      }
      press = {v.substr(0, at), frame};
    }
    // Checked after the split, so it catches both an empty value and one such as "@5".
    if (press.name.empty()) {
      throw UsageError("--press needs the name of what to tap, not \"" + v + "\"");
    }
    return press;
  }

  CLI::App app_;
  std::map<std::string, std::string> needs_;  // option -> what its value must be
};

}  // namespace

std::string usage() {
  // The declarations need an Options to refer to even though nothing is parsed; it must be a named
  // object that lives until the help text is built.
  Options unused;
  return CommandLine(unused).help();
}

std::string usageHint() {
  return "usage: picpuzzle [options]; picpuzzle --help lists them\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  try {
    CommandLine(o).parse(args);
  } catch (const UsageError& e) {
    error = e.what();
    return std::nullopt;
  }
  // These checks wait until parsing is over because options may come in any order. Presence is
  // what counts for the optionals: --autoplay 0 is given, and so satisfies the rule.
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
