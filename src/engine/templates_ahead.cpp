#include "engine/templates_ahead.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_file.h"

namespace engine {

TemplatesAhead::TemplatesAhead() = default;
TemplatesAhead::~TemplatesAhead() = default;

void TemplatesAhead::start(std::shared_ptr<ResourceRequest> request, TemplateSource source) {
  // Reading the file and parsing its JSON touch nothing shared; the objects are built later,
  // on the main thread, because components are made there only.
  auto parse = [read = source.read, path = source.path, label = source.fileLabel]() {
    std::string error;
    auto bytes = read(error);
    if (!bytes) {
      log::warningf("{} \"{}\" could not be read: {}", kindName(AssetKind::Template), path, error);
      return Parsed{};
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Parsed{std::make_unique<TemplateReading>(text, label, lastPathPart(path), path),
                  bytes->size()};
  };
  auto parsed = workers().run(std::move(parse));
  reading_.push_back({std::move(request), std::move(source), std::move(parsed), {}});
}

void TemplatesAhead::advance(
    std::size_t objects,
    const std::function<void(ResourceRequest&, std::shared_ptr<const Asset>)>& done) {
  // The parsing started during this frame ends with it: the worker ran beside the rest of the
  // frame (in a window, its drawing), and what follows is the same frame by frame however fast
  // the frames go. A frame shorter than the parse waits for its worker rather than parsing
  // here.
  bool joinedOldest = false;
  for (auto& r : reading_) {
    if (!r.parsed.valid()) continue;
    joinedOldest = joinedOldest || &r == &reading_.front();
    r.done = r.parsed.join();
    if (r.source.readAhead && r.done.reading && !r.done.reading->failed()) {
      r.source.readAhead(r.done.reading->fieldStrings());
    }
  }
  // One template builds at a time, the oldest first, from the frame after its parse: the frame
  // that asked for it has done enough.
  if (joinedOldest) return;
  auto& oldest = reading_.front();
  TemplateReading* reading = oldest.done.reading.get();
  if (reading && !reading->failed() && !reading->build(objects, oldest.source.lookup)) return;
  std::shared_ptr<const Asset> built;
  if (reading) built = reading->take();
  auto finished = std::move(oldest);
  reading_.erase(reading_.begin());
  done(*finished.request, finished.source.keep(std::move(built), finished.done.fileBytes));
}

}  // namespace engine
