// savetool: shows and writes the game's save file.
//
//   savetool dump FILE
//   savetool write FILE --level N [--first-game true|false] [--music true|false]

#include "engine/file_io.h"
#include "game/flow/game_data.h"
#include "game/flow/save_file_format.h"

#include <fmt/format.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit codes: 1 when the file can't be read, decoded or written, 2 when the command line is at
// fault, 0 on success.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// Hands back the exit code, so a caller reports a bad argument and stops with one `return
// Usage(...)`.
int Usage(std::string_view problem) {
  fmt::print(stderr,
             "savetool: {}\n"
             "usage: savetool dump FILE\n"
             "       savetool write FILE --level N [--first-game true|false] "
             "[--music true|false]\n",
             problem);
  return kBadArguments;
}

// Only the decoded record goes to stdout; errors and notes go to stderr, so the output can be
// piped on.
int Dump(const std::string& path) {
  std::string error;
  const auto bytes = engine::files::readAll(path, &error);
  if (!bytes) {
    fmt::print(stderr, "savetool: {}\n", error);
    return kFailed;
  }
  const GameDataDecodeResult decoded = DecodeGameData(*bytes);
  if (!decoded.data) {
    fmt::print(stderr, "savetool: {}: {}\n", path, decoded.error);
    return kFailed;
  }
  // A note doesn't make the dump fail: the record is still printed and the exit code stays 0.
  if (!decoded.note.empty()) fmt::print(stderr, "savetool: {}: {}\n", path, decoded.note);
  fmt::print("{{\"isFirstGame\": {}, \"isMusicOn\": {}, \"level\": {}}}\n",
             decoded.data->GetIsFirstGame(), decoded.data->GetIsMusicOn(),
             decoded.data->GetLevel());
  return 0;
}

// Matches the exact lower-case words; "True" or "1" gives nullopt, which callers must keep apart
// from a parsed false.
std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with `end` on the x;
  // the second test rejects that. An empty text, "+5" and 3000000000 fail by status, while "-5"
  // passes.
  if (status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Options come in pairs after FILE, in any order, each at most once. Unset flags keep the
// values of a new record, as the game writes them.
int Write(const std::string& path, const std::vector<std::string_view>& options) {
  std::optional<std::int32_t> level;
  std::optional<bool> firstGame;
  std::optional<bool> music;
  for (std::size_t i = 0; i < options.size(); i += 2) {
    const std::string_view name = options[i];
    // `i` stands on a name, so an odd count leaves the last name alone: with three options, i = 2
    // and 2 + 1 == 3. This must come before options[i + 1] is read.
    if (i + 1 == options.size()) return Usage(fmt::format("{} needs a value", name));
    const std::string_view value = options[i + 1];
    if (name == "--level") {
      // A filled optional doubles as the mark that the option was seen.
      if (level) return Usage("--level given twice");
      level = ParseInt32(value);
      if (!level) return Usage(fmt::format("--level: \"{}\" is not a 32-bit integer", value));
    } else if (name == "--first-game" || name == "--music") {
      // A reference, so the checks and the assignment below act on the chosen flag itself.
      std::optional<bool>& flag = name == "--music" ? music : firstGame;
      if (flag) return Usage(fmt::format("{} given twice", name));
      flag = ParseBool(value);
      if (!flag) return Usage(fmt::format("{}: \"{}\" is neither true nor false", name, value));
    } else {
      return Usage(fmt::format("unknown option \"{}\"", name));
    }
  }
  if (!level) return Usage("write needs --level");

  GameData data;
  data.SetIsFirstGame(firstGame.value_or(false));
  data.SetIsMusicOn(music.value_or(false));
  data.SetLevel(*level);
  // Reached only once every option has parsed, so a bad command line leaves the file untouched. An
  // unwritable path exits with 2, a write that fails later with 1.
  if (auto why = engine::files::unwritableOutputReason(path)) return Usage(*why);
  // Writes killed before their rename leave temporaries; each write clears those of the ones
  // before, as the game does at its start.
  engine::files::removeLeftoverTemporaries(path);
  std::string error;
  if (!engine::files::writeOutput(path, EncodeGameData(data), &error)) {
    fmt::print(stderr, "savetool: {}\n", error);
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command");
  const std::string_view command = args[0];
  if (command != "dump" && command != "write") {
    return Usage(fmt::format("unknown command \"{}\"", command));
  }
  if (args.size() < 2) return Usage(fmt::format("{} needs a FILE", command));
  const std::string path(args[1]);
  if (command == "dump") {
    if (args.size() > 2) return Usage("dump takes only a FILE");
    return Dump(path);
  }
  // With nothing after FILE the range is empty, and Write answers that --level is missing.
  return Write(path, {args.begin() + 2, args.end()});
}
