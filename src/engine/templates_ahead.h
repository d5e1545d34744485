#pragma once
// Templates read in the background for Resources::loadAhead and AssetBundle::loadAhead: a
// template's file is read (or inflated out of its bundle) and parsed on the worker pool while
// the main thread finishes its frame, then its objects are built on the main thread, a few per
// frame, so that no frame does the whole of a large template.

#include "engine/asset_decoding.h"
#include "engine/fwd.h"
#include "engine/workers.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a template read ahead comes from and where it goes once built.
struct TemplateSource {
  std::string path;       // its resource path
  std::string fileLabel;  // how messages name its file
  // Its file's bytes; runs on a worker, so it must touch nothing the main thread changes.
  std::function<std::optional<std::vector<std::uint8_t>>(std::string& error)> read;
  // The assets its objects refer to, asked on the main thread while they are built.
  AssetLookup lookup;
  // Optional: told on the main thread, once the file is parsed, every string its components'
  // fields hold (see TemplateReading::fieldStrings), so that the assets among them can be read
  // on the pool before the build asks `lookup` for them.
  std::function<void(const std::vector<std::string>&)> readAhead;
  // Keeps the built template (nullptr when its file failed) with the size of its file, and
  // gives the asset its request ends with: one loaded meanwhile wins, so every holder sees one.
  std::function<std::shared_ptr<const Asset>(std::shared_ptr<const Asset> built,
                                             std::size_t fileBytes)>
      keep;
};

class TemplatesAhead {
 public:
  TemplatesAhead();
  // What is still being parsed is dropped (a parse under way finishes on its worker).
  ~TemplatesAhead();
  TemplatesAhead(const TemplatesAhead&) = delete;
  TemplatesAhead& operator=(const TemplatesAhead&) = delete;

  // Starts reading the template for `request`.
  void start(std::shared_ptr<ResourceRequest> request, TemplateSource source);
  bool empty() const { return reading_.empty(); }
  // Waits for the parsing started since the last call, then builds at most `objects` objects
  // of the oldest template; once built, what its source keeps goes to `done` with its request.
  // Called at the end of every frame, so a template read ahead is parsed by the end of the
  // frame that asked for it and built over the frames after, the same frames on every run.
  void advance(std::size_t objects,
               const std::function<void(ResourceRequest&, std::shared_ptr<const Asset>)>& done);

 private:
  // What the worker gives: the parsed file (nullptr when it could not be read) and its size.
  struct Parsed {
    std::unique_ptr<TemplateReading> reading;
    std::size_t fileBytes = 0;
  };
  struct Reading {
    std::shared_ptr<ResourceRequest> request;
    TemplateSource source;
    Task<Parsed> parsed;
    Parsed done;
  };
  std::vector<Reading> reading_;
};

}  // namespace engine
