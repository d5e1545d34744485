/*
 * Turns a small JSON file into range-checked settings for the simulated network.
 * readNetworkSettings deals with the file system and hands the bytes to parseNetworkSettings,
 * which passes each known key's value through readNumber. The first problem found ends the work
 * with an empty result, so settings are never returned half applied.
 */
#include "sdk/ads/network_settings.h"

#include "engine/file_io.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>

namespace sdk::ads {

namespace {

// A number in [low, high], or nothing with `error` set.
std::optional<double> readNumber(const nlohmann::json& value, const std::string& key, double low,
                                 double high, std::string& error) {
  if (!value.is_number()) {
    error = "\"" + key + "\" must be a number";
    return std::nullopt;
  }
  double v = value.get<double>();
  // NaN compares false with both bounds, so the range tests alone would let it through.
  if (!std::isfinite(v) || v < low || v > high) {
    error = "\"" + key + "\" is " + value.dump() + ", outside " + nlohmann::json(low).dump() +
            " to " + nlohmann::json(high).dump();
    return std::nullopt;
  }
  return v;
}

}  // namespace

std::optional<NetworkSettings> readNetworkSettings(const std::filesystem::path& file,
                                                   std::string& error) {
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  // Must come before the regular-file test, which would turn a missing file into an error. A
  // failed status call does not throw; its type is not regular, so it is refused below.
  if (type == std::filesystem::file_type::not_found) return NetworkSettings{};
  if (type != std::filesystem::file_type::regular) {
    error = "\"" + file.string() + "\" is not a readable file";
    return std::nullopt;
  }
  // A few numbers; anything much bigger is not this file.
  auto bytes = engine::files::readAll(file, &error, 64 * 1024);
  if (!bytes) return std::nullopt;
  return parseNetworkSettings(*bytes, file, error);
}

std::optional<NetworkSettings> parseNetworkSettings(std::span<const std::uint8_t> bytes,
                                                    const std::filesystem::path& file,
                                                    std::string& error) {
  nlohmann::json json;
  try {
    // Empty input throws here too, so an empty file is an error, unlike a missing one.
    json = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {
    error = "\"" + file.string() + "\" is not JSON: " + e.what();
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "\"" + file.string() + "\" must hold a JSON object";
    return std::nullopt;
  }
  // Starts from the defaults, so {"fillRate": 0.5} keeps a delay of 2.
  NetworkSettings settings;
  for (const auto& [key, value] : json.items()) {
    // Stays empty for an unknown key as well as a bad value, so one test below catches both.
    std::optional<double> v;
    if (key == "fillRate") {
      v = readNumber(value, key, 0, 1, error);
      if (v) settings.fillRate = *v;
    } else if (key == "loadDelaySeconds") {
      v = readNumber(value, key, 0, 3600, error);
      if (v) settings.loadDelaySeconds = *v;
    } else {
      error = "unknown key \"" + key + "\"";
    }
    if (!v) {
      // Puts the file's name before the text set above, as in "ads.json": "fillRate" is 1.5,
      // outside 0.0 to 1.0.
      error = "\"" + file.string() + "\": " + error;
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace sdk::ads
