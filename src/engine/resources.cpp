/*
 * Serves assets by path from an index of the root folders, going to disk only when neither the
 * cache nor a finished or running worker read has the answer. load() is where the ways in meet:
 * direct calls, queued requests, and the references that templates and atlases make to other
 * assets. Workers only read and decode; the index, the cache and the read-ahead maps are changed
 * outside the jobs started here. Requests move from queued_ to loading_ in loadRequests() and
 * finish in completeRequests(), which also builds templates loaded ahead, a few objects at a time.
 */
#include "engine/resources.h"

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/templates_ahead.h"
#include "engine/workers.h"

#include <algorithm>
#include <utility>

namespace engine {

// Defined here, where TemplatesAhead is a complete type, as destroying the unique_ptr to it
// requires.
Resources::~Resources() = default;

void Resources::decodeSpritesAhead(bool on) {
  decodeAhead_ = on;
}

std::vector<std::shared_ptr<const Sprite::Source>> Resources::takeComingTextures() {
  return std::exchange(comingTextures_, {});
}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
  rescan();
}

bool Resources::isAcceptablePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
    return false;
  }
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  // Compares whole parts between slashes, so "a/../b" is refused while "a/..b" passes. A trailing
  // slash leaves an empty last part, which is accepted.
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    std::string_view part =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// Rebuilds the index alone; cached assets and reads under way stay as they are.
void Resources::rescan() {
  index_.clear();
  for (const auto& root : roots_) {
    std::error_code ec;
    // A root that is missing or not a folder adds nothing. The error_code overloads keep file
    // system errors from throwing, and an error while walking ends that root only.
    if (!std::filesystem::is_directory(root, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // Lexically: the iterator's paths start with the root as given, and relative() would
      // resolve both paths on disk for every file.
      std::string relative = it->path().lexically_relative(root).generic_string();
      if (relative.empty()) continue;
      auto [path, kind] = classifyAssetFile(relative);
      auto& entries = index_[path];
      // The first file found for a path and kind stays, which is what lets an earlier root hide a
      // later one. Another kind at the same path gets its own entry.
      bool known = std::any_of(entries.begin(), entries.end(),
                               [kind = kind](const Entry& e) { return e.kind == kind; });
      if (!known) entries.push_back({it->path(), kind});
    }
  }
}

std::optional<std::filesystem::path> Resources::fileOf(AssetKind kind,
                                                       std::string_view path) const {
  auto it = index_.find(path);
  if (it == index_.end()) return std::nullopt;
  for (const auto& e : it->second) {
    if (e.kind == kind) return e.file;
  }
  return std::nullopt;
}

bool Resources::exists(AssetKind kind, std::string_view path) const {
  return isAcceptablePath(path) && fileOf(kind, path).has_value();
}

namespace {

// Kinds whose decoding refers to no other asset, so it may run on a worker.
bool decodesAlone(AssetKind kind) {
  return kind == AssetKind::AudioClip || kind == AssetKind::TextAsset || kind == AssetKind::Sprite;
}

}  // namespace

// Static, so a worker can run it without touching the store; other assets are reachable only
// through `lookup`. A file that cannot be read gives a null asset of size 0 after a warning.
Resources::Decoded Resources::readAndDecode(AssetKind kind, const std::string& path,
                                            const std::filesystem::path& file,
                                            const AssetLookup& lookup) {
  std::string error;
  auto bytes = files::readAll(file, &error, kMaxAssetFileBytes);
  if (!bytes) {
    log::warningf("{} \"{}\" could not be read: {}", kindName(kind), path, error);
    return {};
  }
  // Taken before the bytes are moved into the decoder.
  const std::size_t fileBytes = bytes->size();
  return {decodeAsset(kind, path, file.filename().string(), std::move(*bytes), lookup), fileBytes};
}

// Looks in the cache first, then among the reads started ahead, then on disk. Whatever the last
// two give is cached, a null result included.
std::shared_ptr<const Asset> Resources::load(AssetKind kind, std::string_view path) {
  if (!isAcceptablePath(path)) {
    log::errorf("resource path \"{}\" refused: paths are relative, without \"..\"",
                log::clipped(path));
    return nullptr;
  }
  // A non-null `kept` may point to a null asset: a path already known to be missing returns here
  // without a second warning.
  if (const auto* kept = cache_.find(kind, path)) return *kept;
  std::string key(path);
  auto& ahead = readingAhead_[static_cast<std::size_t>(kind)];
  if (auto reading = ahead.find(path); reading != ahead.end()) {
    // Moved out before the erase, so this handle keeps the batch alive while its result is taken.
    ReadingAhead read = std::move(reading->second);
    ahead.erase(reading);
    // Paths read in one job share a batch, and the first one asked for joins it for all. With a, b
    // and c in a batch, load("b") waits and takes done[1]; a later load("a") takes done[0] without
    // waiting.
    if (!read.batch->joined) {
      // A frame shorter than the decode waits for its worker rather than decoding here.
      read.batch->done = read.batch->task.join();
      read.batch->joined = true;
    }
    auto& decoded = read.batch->done[read.at];
    return keep(kind, std::move(key), std::move(decoded.asset), decoded.fileBytes);
  }
  auto file = fileOf(kind, path);
  if (!file) {
    log::warningf("{} \"{}\" not found", kindName(kind), log::clipped(path));
    return cache_.insert(kind, std::move(key), nullptr, 0);
  }
  // The lookup comes back into load(), so an asset named by this one is cached too, and is taken
  // from a read under way if there is one.
  auto decoded = readAndDecode(kind, key, *file,
                               [this](AssetKind k, std::string_view p) { return load(k, p); });
  return keep(kind, std::move(key), std::move(decoded.asset), decoded.fileBytes);
}

std::shared_ptr<const Asset> Resources::keep(AssetKind kind, std::string path,
                                             std::shared_ptr<const Asset> asset,
                                             std::size_t fileBytes) {
  if (decodeAhead_ && kind == AssetKind::Sprite && asset) {
    // The job and the list each copy the shared pointer, so the source outlives a release of the
    // sprite from the cache.
    const auto& source = static_cast<const Sprite&>(*asset).source();
    // Decodes once; a draw asking meanwhile waits for this decode, or decodes first itself.
    workers().run([source] { source->pixels(); });
    comingTextures_.push_back(source);
  }
  return cache_.insert(kind, std::move(path), std::move(asset), fileBytes);
}

std::vector<std::string> Resources::paths(AssetKind kind, std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !isAcceptablePath(folder)) {
    log::errorf("resource folder \"{}\" refused: paths are relative, without \"..\"",
                log::clipped(folder));
    return out;
  }
  std::string prefix(folder);
  // The slash keeps "UI" from matching "UI2/star". An empty folder leaves the prefix empty, which
  // matches every path.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // The index is sorted, so paths sharing a prefix lie side by side: start at the first and stop
  // at the first that differs.
  for (auto it = index_.lower_bound(prefix); it != index_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    for (const auto& e : it->second) {
      if (e.kind == kind) out.push_back(it->first);
    }
  }
  return out;
}

std::vector<std::shared_ptr<const Asset>> Resources::loadAll(AssetKind kind,
                                                             std::string_view folder) {
  std::vector<std::shared_ptr<const Asset>> out;
  for (const auto& p : paths(kind, folder)) {
    // Assets that fail to load are left out, so the result can be shorter than paths() for the
    // same folder.
    if (auto a = load(kind, p)) out.push_back(std::move(a));
  }
  return out;
}

// For kinds that refer to other assets readAhead() starts nothing, and the whole load happens in
// loadRequests().
std::shared_ptr<ResourceRequest> Resources::loadAsync(AssetKind kind, std::string_view path) {
  auto request = std::make_shared<ResourceRequest>(kind, std::string(path));
  // Read and decoded on a worker beside the rest of this frame; the next frame's start, when
  // the request loads, takes what it gave.
  readAhead(kind, {std::string(path)});
  queued_.push_back(request);
  return request;
}

std::vector<std::string> Resources::readAhead(AssetKind kind,
                                              const std::vector<std::string>& paths) {
  std::vector<std::string> started;
  if (!decodesAlone(kind)) return started;
  auto& ahead = readingAhead_[static_cast<std::size_t>(kind)];
  std::vector<std::filesystem::path> files;
  for (const auto& path : paths) {
    // Duplicates within `paths` are caught through `started`, because `ahead` is filled only after
    // the job has begun.
    if (!isAcceptablePath(path) || cache_.holds(kind, path) || ahead.contains(path) ||
        std::find(started.begin(), started.end(), path) != started.end()) {
      continue;
    }
    auto file = fileOf(kind, path);
    if (!file) continue;
    // Both lists grow together: files[i] belongs to started[i], and i later becomes the place of
    // the result in the batch.
    started.push_back(path);
    files.push_back(std::move(*file));
  }
  if (started.empty()) return started;
  // One job for them all: handing each to the pool on its own would cost the frame more than
  // reading a small file.
  auto batch = std::make_shared<Batch>();
  // Captures copies and no `this`, so the job shares no state with the store. The empty lookup is
  // enough because decodesAlone() admits only kinds without references.
  batch->task = workers().run([kind, keys = started, files] {
    std::vector<Decoded> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      out.push_back(readAndDecode(kind, keys[i], files[i], {}));
    }
    return out;
  });
  for (std::size_t i = 0; i < started.size(); ++i)
    ahead.emplace(started[i], ReadingAhead{batch, i});
  return started;
}

// Other paths of the same batch keep their results, since each entry holds the batch.
void Resources::dropReadAhead(AssetKind kind, std::string_view path) {
  auto& ahead = readingAhead_[static_cast<std::size_t>(kind)];
  if (auto reading = ahead.find(path); reading != ahead.end()) ahead.erase(reading);
}

std::shared_ptr<ResourceRequest> Resources::loadAhead(AssetKind kind, std::string_view path) {
  std::optional<std::filesystem::path> file;
  // A template cached already, even as missing, goes through loadAsync(), as does one without a
  // file, which load() then reports.
  if (kind == AssetKind::Template && isAcceptablePath(path) && !cache_.find(kind, path)) {
    file = fileOf(kind, path);
  }
  if (!file) return loadAsync(kind, path);
  std::string key(path);
  TemplateSource source;
  source.path = key;
  source.fileLabel = file->filename().string();
  source.read = [file = *file](std::string& error) {
    return files::readAll(file, &error, kMaxAssetFileBytes);
  };
  // These callbacks hold `this`. They are handed to templatesAhead_, the last member declared and
  // so the first destroyed, while the cache and index still exist.
  source.lookup = [this](AssetKind k, std::string_view p) { return load(k, p); };
  // The list is still empty here. It is shared because the read-ahead callback fills it later, and
  // `keep` must see what was added.
  auto sprites = spritesReadAhead(source);
  source.keep = [this, key, sprites](std::shared_ptr<const Asset> built, std::size_t fileBytes) {
    // Sprites the template did load have left the read-ahead map already, so this drops only the
    // unused ones.
    forgetSpritesReadAhead(*sprites);
    // A load() that came first keeps its copy: every holder sees one template.
    if (const auto* kept = cache_.find(AssetKind::Template, key)) return *kept;
    return cache_.insert(AssetKind::Template, key, std::move(built), fileBytes);
  };
  return loadAhead(std::move(source));
}

std::shared_ptr<std::vector<std::string>> Resources::spritesReadAhead(TemplateSource& source) {
  auto started = std::make_shared<std::vector<std::string>>();
  // Inline, reading them ahead would only move the same work into one longer slice.
  if (workers().mode() == Workers::Mode::Threaded) {
    source.readAhead = [this, started](const std::vector<std::string>& named) {
      auto paths = readAhead(AssetKind::Sprite, named);
      started->insert(started->end(), paths.begin(), paths.end());
    };
  }
  return started;
}

void Resources::forgetSpritesReadAhead(const std::vector<std::string>& started) {
  for (const auto& path : started) dropReadAhead(AssetKind::Sprite, path);
}

std::shared_ptr<ResourceRequest> Resources::loadAhead(TemplateSource source) {
  auto request = std::make_shared<ResourceRequest>(AssetKind::Template, source.path);
  if (!templatesAhead_) templatesAhead_ = std::make_unique<TemplatesAhead>();
  templatesAhead_->start(request, std::move(source));
  return request;
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(std::string_view path) {
  // No read starts here, as the kind is settled only in loadRequests().
  auto request = std::make_shared<ResourceRequest>(std::nullopt, std::string(path));
  queued_.push_back(request);
  return request;
}

void Resources::loadRequests() {
  static constexpr AssetKind kAnyKindOrder[] = {AssetKind::Template, AssetKind::Sprite,
                                                AssetKind::AudioClip, AssetKind::SpriteAtlas,
                                                AssetKind::TextAsset};
  for (auto& r : queued_) {
    // Stays the kind when nothing is found at the path, so load() reports a missing text asset and
    // the request still completes, with a null asset.
    AssetKind kind = AssetKind::TextAsset;
    if (r->kind_) {
      kind = *r->kind_;
    } else {
      auto found = std::find_if(std::begin(kAnyKindOrder), std::end(kAnyKindOrder),
                                [&](AssetKind k) { return exists(k, r->path_); });
      if (found != std::end(kAnyKindOrder)) kind = *found;
    }
    r->asset_ = load(kind, r->path_);
    r->setProgress(0.9f);
    loading_.push_back(std::move(r));
  }
  queued_.clear();
}

void Resources::completeRequests() {
  // The exchange empties loading_ before the first finish() is called.
  for (auto& r : std::exchange(loading_, {})) r->finish();
  if (!templatesAhead_ || templatesAhead_->empty()) return;
  templatesAhead_->advance(templateObjectsPerFrame,
                           [](ResourceRequest& r, std::shared_ptr<const Asset> asset) {
                             // Set before finish(), so a request that reads as done already has
                             // its asset.
                             r.asset_ = std::move(asset);
                             r.finish();
                           });
}

void Resources::keepCacheToBudget() {
  cache_.keepToBudget();
}

void Resources::clearCache() {
  cache_.clear();
}

}  // namespace engine
