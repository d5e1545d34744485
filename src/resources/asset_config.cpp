/*
 * Turns a text asset of "path|bundle" lines into AssetConfig entries. The loader fetches the text,
 * and the parser cuts it into lines, trims them and splits them at the bars. One malformed line
 * rejects the whole text: the parser throws, and the loader logs the error and returns nullopt, as
 * it does when the asset is absent.
 */
#include "resources/asset_config.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "resources/resource_define.h"

#include <fmt/format.h>

namespace Game {

namespace {

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The length of the UTF-8 sequence starting at `s[i]` and its code point (a stray byte counts
// as one character that is no white space).
std::pair<std::size_t, char32_t> decodeAt(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
  // Stops a sequence cut off at the end from being read past it. The length 1 keeps the callers'
  // loops moving.
  if (n == 0 || i + n > s.size()) return {1, 0xFFFD};
  // The mask keeps the lead byte's payload bits. For E3 80 80, n is 3 and the mask 0x0F, so c goes
  // 3, 0xC0, 0x3000, which counts as white space.
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    auto cont = static_cast<unsigned char>(s[i + k]);
    if ((cont >> 6) != 0x2) return {1, 0xFFFD};
    c = (c << 6) | (cont & 0x3F);
  }
  return {n, c};
}

// Trims every Unicode white-space character from both ends.
std::string_view trim(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    auto [n, c] = decodeAt(s, start);
    if (!isWhiteSpace(c)) break;
    start += n;
  }
  // Scans forward, since sequences are decoded from their first byte, and moves `end` past each
  // character that is not white space: " a b " gives start 1, end 4.
  std::size_t end = start;
  for (std::size_t i = start; i < s.size();) {
    auto [n, c] = decodeAt(s, i);
    i += n;
    if (!isWhiteSpace(c)) end = i;
  }
  return s.substr(start, end - start);
}

}  // namespace

std::optional<std::vector<AssetConfig>> AssetConfigTools::ParseConfig(std::string_view config) {
  // Empty text gives nullopt, while text of blank lines gives an empty list.
  if (config.empty()) return std::nullopt;
  std::vector<AssetConfig> entries;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < config.size()) {
    auto stop = config.find_first_of("\r\n", pos);
    std::string_view line = config.substr(pos, stop == std::string_view::npos ? stop : stop - pos);
    // Takes "\r\n" as one break, so lineNumber does not count it twice: in "a|b\r\nc|d" stop is 3
    // and pos becomes 5.
    pos = stop == std::string_view::npos ? config.size()
          : (config[stop] == '\r' && stop + 1 < config.size() && config[stop + 1] == '\n')
              ? stop + 2
              : stop + 1;
    ++lineNumber;
    line = trim(line);
    if (line.empty()) continue;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Empty pieces are passed over and the scan ends at the second piece found: "a||b|c" gives "a"
    // and "b", while "a|" gives one piece and is refused.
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
    entries.push_back({std::string(trim(pieces[0])), std::string(trim(pieces[1]))});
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
    // The entries own copies of their strings, so they outlast `text`.
    return ParseConfig(text->text());
  } catch (const AssetConfigError& e) {
    engine::log::errorf("asset config \"{}\" refused, no entry of it is used: {}", path, e.what());
    return std::nullopt;
  }
}

}  // namespace Game
