#pragma once
// How the simulated ad network behaves, read from "ads.json" in the persistent data folder:
//
//   {"fillRate": 0.9, "loadDelaySeconds": 2}
//
// Both keys are optional; a missing file means the defaults.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace sdk::ads {

struct NetworkSettings {
  // The share of loads that get an advert, 0 to 1.
  double fillRate = 0.9;
  // Engine seconds from a load request to its answer.
  double loadDelaySeconds = 2;
};

// The settings of `file`, the defaults when there is no such file, or nothing (with `error`
// naming what is wrong) when the file cannot be read, is not JSON, has an unknown key or a
// value of the wrong type or out of range.
std::optional<NetworkSettings> readNetworkSettings(const std::filesystem::path& file,
                                                   std::string& error);
// The same from the file's bytes.
std::optional<NetworkSettings> parseNetworkSettings(std::span<const std::uint8_t> bytes,
                                                    const std::filesystem::path& file,
                                                    std::string& error);

}  // namespace sdk::ads
