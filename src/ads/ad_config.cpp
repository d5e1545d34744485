/*
 * Turns the advert configuration file into a complete AdConfig or nothing. The file is read under
 * a size limit, parsed as JSON, and each of its four values is checked for form before it is
 * stored; the first failure logs one line and ends the work. GameAdConfig keeps the outcome for
 * the whole process.
 */
#include "ads/ad_config.h"

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

bool IsValidSdkKey(const std::string& key) {
  // The character is taken as unsigned because isalnum is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool IsValidAdUnitId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           // Capitals are refused: "0a" is a valid pair of digits here, "0A" is not.
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<AdConfig> ReadAdConfig(const std::filesystem::path& file) {
  auto fail = [&](const std::string& why) -> std::optional<AdConfig> {
    engine::log::errorf("adverts are off: the advert configuration {} {}", file.string(), why);
    return std::nullopt;
  };
  std::string error;
  // A key and three ids; anything much bigger is not this file.
  auto bytes = engine::files::readAll(file, &error, 64 * 1024);
  if (!bytes) return fail("cannot be read (" + error + ")");
  return ParseAdConfig(*bytes, file);
}

std::optional<AdConfig> ParseAdConfig(std::span<const std::uint8_t> bytes,
                                      const std::filesystem::path& file) {
  auto fail = [&](const std::string& why) -> std::optional<AdConfig> {
    engine::log::errorf("adverts are off: the advert configuration {} {}", file.string(), why);
    return std::nullopt;
  };
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object, so the check below refuses it together with valid JSON such as an array.
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object()) return fail("is not a JSON object");
  // An absent field and one that is not a string give the same empty result, so callers need one
  // check.
  auto field = [&](const char* name) -> std::optional<std::string> {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  AdConfig c;
  auto key = field("sdkKey");
  if (!key || !IsValidSdkKey(*key)) {
    return fail("has no valid \"sdkKey\" (86 letters, digits, '-' or '_')");
  }
  c.sdkKey = *key;
  for (auto [name, out] : {std::pair{"interstitialAdUnitId", &c.interstitialAdUnitId},
                           std::pair{"rewardedAdUnitId", &c.rewardedAdUnitId},
                           std::pair{"bannerAdUnitId", &c.bannerAdUnitId}}) {
    auto id = field(name);
    if (!id || !IsValidAdUnitId(*id)) {
      return fail(std::string("has no valid \"") + name + "\" (16 lowercase hexadecimal digits)");
    }
    *out = *id;
  }
  return c;
}

const std::optional<AdConfig>& GameAdConfig() {
  // A failure is kept too: a file put right while the game runs is not read until the next start.
  static const std::optional<AdConfig> config =
      ReadAdConfig(engine::platform::streamingAssetsPath() / "ads_config.json");
  return config;
}
