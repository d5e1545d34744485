/*
 * Turns a backend name into a newly made backend that the caller owns. An SDL start failure is
 * caught here and becomes null with its message.
 */
#include "backends/backend_factory.h"

#include "backends/null/null_backend.h"
#include "backends/sdl/sdl_backend.h"

namespace engine {

std::unique_ptr<Backend> makeBackend(std::string_view name, std::string& error) {
  if (name == "null") return std::make_unique<NullBackend>();
  if (name == "sdl") {
    try {
      return std::make_unique<SdlBackend>();
    } catch (const SdlBackendError& e) {
      error = e.what();
      return nullptr;
    }
  }
  error = "there is no backend named \"" + std::string(name) + "\" (null, sdl)";
  return nullptr;
}

}  // namespace engine
