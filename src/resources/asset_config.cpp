/*
 * Turns the asset config text into a list of path and bundle pairs, in file order and with
 * repeated paths kept. The loader fetches the text from the resource store and hands it to the
 * parser, which cuts it into views and copies only the names it accepts. A bad line ends the parse
 * with an exception, which the loader turns into a log line and no result, so callers get the
 * whole config or nothing.
 */
#include "resources/asset_config.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/utf8.h"
#include "resources/resource_define.h"

#include <fmt/format.h>

namespace Game {

namespace {

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Trims every Unicode white-space character from both ends. Malformed bytes are U+FFFD, which
// is none: an overlong "C0 A0" is not a space.
std::string_view trim(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    const auto c = engine::decodeUtf8At(s, start);
    if (!isWhiteSpace(c.codepoint)) break;
    start += c.length;
  }
  std::size_t end = start;
  // Scans forwards, as decoding needs the first byte of each character. The end moves only past
  // characters that are not white space, so inner spaces stay: "a b  " ends at 3.
  for (std::size_t i = start; i < s.size();) {
    const auto c = engine::decodeUtf8At(s, i);
    i += c.length;
    if (!isWhiteSpace(c.codepoint)) end = i;
  }
  return s.substr(start, end - start);
}

}  // namespace

std::optional<std::vector<AssetConfig>> AssetConfigTools::ParseConfig(std::string_view config) {
  // An empty text gives no list, while a text of blank lines alone gives an empty one.
  if (config.empty()) return std::nullopt;
  std::vector<AssetConfig> entries;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < config.size()) {
    auto stop = config.find_first_of("\r\n", pos);
    std::string_view line = config.substr(pos, stop == std::string_view::npos ? stop : stop - pos);
    // "\r\n" is stepped over as one line end; taken as two, it would add a blank line and put the
    // numbers in error messages out.
    pos = stop == std::string_view::npos ? config.size()
          : (config[stop] == '\r' && stop + 1 < config.size() && config[stop + 1] == '\n')
              ? stop + 2
              : stop + 1;
    ++lineNumber;
    line = trim(line);
    if (line.empty()) continue;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Empty pieces are dropped and the split stops at two: "a||b|c" gives "a" and "b". For "a|"
    // the start reaches the line's size, where the last piece is empty, so one piece is left and
    // the line is refused.
    while (start <= line.size() && pieces.size() < 2) {
      auto bar = line.find('|', start);
      auto piece = line.substr(start, bar == std::string_view::npos ? bar : bar - start);
      if (!piece.empty()) pieces.push_back(piece);
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    if (pieces.size() < 2) {
      throw AssetConfigError(
          lineNumber, fmt::format("line {} is not \"path|bundle\": \"{}\"", lineNumber, line));
    }
    const std::string_view path = trim(pieces[0]);
    const std::string_view bundle = trim(pieces[1]);
    // A name with malformed UTF-8 would name another file once repaired: it is refused.
    for (std::string_view name : {path, bundle}) {
      if (!engine::isValidUtf8(name)) {
        throw AssetConfigError(
            lineNumber, fmt::format("line {} names \"{}\", which is not valid UTF-8", lineNumber,
                                    engine::toValidUtf8(name)));
      }
    }
    entries.push_back({std::string(path), std::string(bundle)});
  }
  return entries;
}

std::optional<std::vector<AssetConfig>> AssetConfigTools::LoadAssetBundleConfig() {
  auto& store = engine::Engine::current().resources();
  const std::string& path = ResourceDefine::Path_ConfigFile_InResources;
  // Without bundles there is no config; that is no fault worth a line in the log.
  if (!store.exists(engine::AssetKind::TextAsset, path)) return std::nullopt;
  auto text = store.load<engine::TextAsset>(path);
  if (!text) return std::nullopt;
  try {
    return ParseConfig(text->text());
  } catch (const AssetConfigError& e) {
    engine::log::errorf("asset config \"{}\" refused, no entry of it is used: {}", path, e.what());
    return std::nullopt;
  }
}

}  // namespace Game
