/*
 * Pumping never signals a quit, presenting drops the frame, and asking for a screenshot logs an
 * error.
 */
#include "backends/null/null_backend.h"

#include "engine/log.h"

namespace engine {

bool NullBackend::pumpEvents(Input&) {
  return true;
}

void NullBackend::present(const DrawList&) {}

bool NullBackend::saveScreenshot(const std::filesystem::path& file) {
  log::errorf("no screenshot written to \"{}\": the null backend shows nothing", file.string());
  return false;
}

}  // namespace engine
