#include "engine/templates_ahead.h"

#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_file.h"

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
      return Parsed{};
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Parsed{
        std::make_unique<TemplateReading>(text, file.filename().string(), lastPathPart(path), path),
        bytes->size()};
  };
  reading_.push_back({std::move(request), workers().run(std::move(parse)), {}});
}

void TemplatesAhead::advance(
    std::size_t objects, const AssetLookup& lookup,
    const std::function<void(ResourceRequest&, std::shared_ptr<const Asset>, std::size_t)>& done) {
  // The parsing started during this frame ends with it: the worker ran beside the rest of the
  // frame (in a window, its drawing), and what follows is the same frame by frame however fast
  // the frames go.
  for (auto& r : reading_) {
    if (r.parsed.valid()) r.done = r.parsed.get();
  }
  // One template builds at a time, the oldest first.
  auto& oldest = reading_.front();
  TemplateReading* reading = oldest.done.reading.get();
  if (reading && !reading->failed() && !reading->build(objects, lookup)) return;
  std::shared_ptr<const Asset> built;
  if (reading) built = reading->take();
  auto request = std::move(oldest.request);
  const std::size_t fileBytes = oldest.done.fileBytes;
  reading_.erase(reading_.begin());
  done(*request, std::move(built), fileBytes);
}

}  // namespace engine
