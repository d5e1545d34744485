/*
 * Holds producer functions by key and runs them on each request, so the values are made fresh and
 * not cached.
 */
#include "engine/screen_report.h"

#include "engine/log.h"

#include <nlohmann/json.hpp>

namespace engine {

void ScreenReport::setSection(const std::string& key, Section produce) {
  if (produce) {
    sections_[key] = std::move(produce);
  } else {
    sections_.erase(key);
  }
}

std::map<std::string, nlohmann::json> ScreenReport::sections() const {
  std::map<std::string, nlohmann::json> out;
  for (const auto& [key, produce] : sections_) {
    // The right side is evaluated first, so a producer that throws leaves no entry under its key,
    // and the later ones still run.
    try {
      out[key] = produce();
    } catch (const std::exception& e) {
      log::errorf("the screen report's section \"{}\" failed: {}", key, e.what());
    }
  }
  return out;
}

}  // namespace engine
