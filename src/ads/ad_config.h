#pragma once
// The advert configuration of the build: the SDK key and the three ad unit ids, read from the
// shipped file "ads_config.json" in the streaming-assets folder. A missing or malformed file,
// or a value of the wrong form (the key: 86 letters, digits, '-' or '_'; an ad unit id: 16
// lowercase hexadecimal digits), is one error line and adverts stay off. The key itself is
// never written to the log.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct AdConfig {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
};

// Reads and checks the configuration; nothing (after the error line) when it cannot be used.
std::optional<AdConfig> ReadAdConfig(const std::filesystem::path& file);
// The same from the file's bytes.
std::optional<AdConfig> ParseAdConfig(std::span<const std::uint8_t> bytes,
                                      const std::filesystem::path& file);
// The configuration the game runs with, read once from the streaming-assets folder.
const std::optional<AdConfig>& GameAdConfig();

bool IsValidSdkKey(const std::string& key);
bool IsValidAdUnitId(const std::string& id);
