/*
 * Splits a text at its newlines and logs each line that is not empty behind the prefix.
 */
#include "backends/sdl/stderr_capture.h"

#include "engine/log.h"

#include <sstream>

namespace engine::sdl {

void logLines(const std::string& prefix, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) log::infof("{}{}", prefix, line);
  }
}

}  // namespace engine::sdl
