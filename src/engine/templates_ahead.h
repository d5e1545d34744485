#pragma once
// Templates read in the background for Resources::loadAhead: a template's file is read and
// parsed on the worker pool while the main thread finishes its frame, then its objects are
// built on the main thread, a few per frame, so that no frame does the whole of a large
// template.

#include "engine/asset_decoding.h"
#include "engine/fwd.h"
#include "engine/workers.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TemplatesAhead {
 public:
  TemplatesAhead();
  // What is still being parsed is dropped (a parse under way finishes on its worker).
  ~TemplatesAhead();
  TemplatesAhead(const TemplatesAhead&) = delete;
  TemplatesAhead& operator=(const TemplatesAhead&) = delete;

  // Starts reading the template at `path` from `file` for `request`.
  void start(std::shared_ptr<ResourceRequest> request, std::string path,
             std::filesystem::path file);
  bool empty() const { return reading_.empty(); }
  // Waits for the parsing started since the last call, then builds at most `objects` objects
  // of the oldest template, with the assets they refer to from `lookup`; once built (nullptr
  // when its file failed), it goes to `done` with its request and the size of its file. Called at
  // the end of every frame, so a template read ahead is parsed by the end of the frame that asked
  // for it and built over the frames after, the same frames on every run.
  void advance(
      std::size_t objects, const AssetLookup& lookup,
      const std::function<void(ResourceRequest&, std::shared_ptr<const Asset>, std::size_t)>& done);

 private:
  // What the worker gives: the parsed file (nullptr when it could not be read) and its size.
  struct Parsed {
    std::unique_ptr<TemplateReading> reading;
    std::size_t fileBytes = 0;
  };
  struct Reading {
    std::shared_ptr<ResourceRequest> request;
    Task<Parsed> parsed;
    Parsed done;
  };
  std::vector<Reading> reading_;
};

}  // namespace engine
