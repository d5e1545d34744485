/*
 * Reports a driver named offscreen, dummy or evdev unless an entry of the requested list matches
 * it exactly.
 */
#include "backends/sdl/video_driver.h"

namespace engine::sdl {

bool isUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested) {
  if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return false;
  while (!requested.empty()) {
    const auto comma = requested.find(',');
    // Without a comma, npos makes substr take the whole remainder.
    if (requested.substr(0, comma) == driver) return false;
    if (comma == std::string_view::npos) break;
    requested.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace engine::sdl
