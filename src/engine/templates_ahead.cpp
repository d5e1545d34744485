#include "engine/templates_ahead.h"

#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_file.h"

#include <chrono>

namespace engine {

TemplatesAhead::TemplatesAhead() = default;
TemplatesAhead::~TemplatesAhead() = default;

void TemplatesAhead::start(std::shared_ptr<ResourceRequest> request, std::string path,
                           std::filesystem::path file) {
  // Reading the file and parsing its JSON touch nothing shared; the objects are built later,
  // on the main thread, because components are made there only.
  auto parse = [path = std::move(path), file = std::move(file)]() {
    std::string error;
    auto bytes = files::readAll(file, &error, kMaxAssetFileBytes);
    if (!bytes) {
      log::warningf("{} \"{}\" could not be read: {}", kindName(AssetKind::Template), path, error);
      return std::unique_ptr<TemplateReading>();
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return std::make_unique<TemplateReading>(text, file.filename().string(), lastPathPart(path),
                                             path);
  };
  reading_.push_back({std::move(request), std::async(std::launch::async, std::move(parse)), {}});
}

void TemplatesAhead::advance(
    std::size_t objects, const AssetLookup& lookup,
    const std::function<void(ResourceRequest&, std::shared_ptr<const Asset>)>& done) {
  // One template builds at a time: the first whose parsing is over.
  for (auto it = reading_.begin(); it != reading_.end(); ++it) {
    if (it->parsed.valid()) {
      if (it->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
      it->reading = it->parsed.get();
    }
    if (it->reading && !it->reading->failed() && !it->reading->build(objects, lookup)) return;
    std::shared_ptr<const Asset> built;
    if (it->reading) built = it->reading->take();
    auto request = std::move(it->request);
    reading_.erase(it);
    done(*request, std::move(built));
    return;
  }
}

}  // namespace engine
