#include "engine/resources.h"

#include "engine/decoders.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/scene_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// No asset of a phone game comes near this; a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxAssetBytes = std::uintmax_t{256} << 20;

std::string_view kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template:
      return "object template";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::AudioClip:
      return "audio clip";
    case AssetKind::TextAsset:
      return "text asset";
    case AssetKind::SpriteAtlas:
      return "sprite atlas";
  }
  return "asset";
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The asset path and kind a file of the store stands for.
std::pair<std::string, AssetKind> classify(const std::string& relative) {
  if (endsWith(relative, ".template.json")) {
    return {relative.substr(0, relative.size() - 14), AssetKind::Template};
  }
  if (endsWith(relative, ".atlas.json")) {
    return {relative.substr(0, relative.size() - 11), AssetKind::SpriteAtlas};
  }
  auto slash = relative.rfind('/');
  auto dot = relative.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return {relative, AssetKind::TextAsset};
  }
  std::string ext = relative.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string path = relative.substr(0, dot);
  if (ext == ".png") return {path, AssetKind::Sprite};
  if (ext == ".wav" || ext == ".ogg") return {path, AssetKind::AudioClip};
  return {path, AssetKind::TextAsset};
}

// A JSON integer in 64 bits; an unsigned one beyond them reads as the largest.
std::int64_t wideInteger(const nlohmann::json& v) {
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX) return INT64_MAX;
  return v.get<std::int64_t>();
}

std::string lastPart(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
  rescan();
}

bool Resources::isAcceptablePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
    return false;
  }
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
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

void Resources::rescan() {
  index_.clear();
  for (const auto& root : roots_) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string relative = std::filesystem::relative(it->path(), root, ec).generic_string();
      if (ec || relative.empty()) continue;
      auto [path, kind] = classify(relative);
      auto& entries = index_[path];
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

std::shared_ptr<const Asset> Resources::load(AssetKind kind, std::string_view path) {
  if (!isAcceptablePath(path)) {
    log::errorf("resource path \"{}\" refused: paths are relative, without \"..\"",
                log::clipped(path));
    return nullptr;
  }
  auto key = std::make_pair(kind, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::shared_ptr<const Asset> asset;
  if (auto file = fileOf(kind, path)) {
    asset = decode(kind, key.second, *file);
  } else {
    log::warningf("{} \"{}\" not found", kindName(kind), log::clipped(path));
  }
  cache_.emplace(std::move(key), asset);
  return asset;
}

std::shared_ptr<const Asset> Resources::decode(AssetKind kind, const std::string& path,
                                               const std::filesystem::path& file) {
  std::string error;
  auto bytes = files::readAll(file, &error, kMaxAssetBytes);
  if (!bytes) {
    log::warningf("{} \"{}\" could not be read: {}", kindName(kind), path, error);
    return nullptr;
  }
  std::string name = lastPart(path);
  switch (kind) {
    case AssetKind::TextAsset:
      return std::make_shared<TextAsset>(name, path, std::move(*bytes));
    case AssetKind::Sprite: {
      auto pixels = decodePng(*bytes, error);
      if (!pixels) {
        log::warningf("sprite \"{}\" is damaged ({}): {}", path, file.filename().string(), error);
        return nullptr;
      }
      return std::make_shared<Sprite>(name, path,
                                      std::make_shared<Sprite::Pixels>(std::move(*pixels)));
    }
    case AssetKind::AudioClip: {
      auto audio = decodeAudio(*bytes, error);
      if (!audio) {
        log::warningf("audio clip \"{}\" is damaged ({}): {}", path, file.filename().string(),
                      error);
        return nullptr;
      }
      return std::make_shared<AudioClip>(name, path, audio->channels, audio->sampleRate,
                                         std::move(audio->samples));
    }
    case AssetKind::Template: {
      std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      return parseTemplate(text, file.filename().string(), name, path, *this);
    }
    case AssetKind::SpriteAtlas: {
      std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      return decodeAtlas(text, path, file);
    }
  }
  return nullptr;
}

std::shared_ptr<const Asset> Resources::decodeAtlas(std::string_view text, const std::string& path,
                                                    const std::filesystem::path& file) {
  auto bad = [&](const std::string& why) -> std::shared_ptr<const Asset> {
    log::warningf("sprite atlas \"{}\" ({}) is damaged: {}", path, file.filename().string(), why);
    return nullptr;
  };
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string() ||
      !j.contains("sprites") || !j["sprites"].is_object()) {
    return bad("it needs a \"texture\" path and a \"sprites\" object");
  }
  auto texture = load<Sprite>(j["texture"].get<std::string>());
  if (!texture) return bad("its texture is missing");
  const auto& pixels = texture->texture();
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  for (auto& [name, r] : j["sprites"].items()) {
    if (!r.is_array() || r.size() != 4 ||
        !std::all_of(r.begin(), r.end(), [](const auto& v) { return v.is_number_integer(); })) {
      return bad("the region of \"" + name + "\" is not [x, y, width, height]");
    }
    // Checked in 64 bits before anything is narrowed: a value beyond the texture (4294967297,
    // or 1 + 2147483647 as x + width) is refused, never wrapped.
    std::int64_t x = wideInteger(r[0]), y = wideInteger(r[1]), width = wideInteger(r[2]),
                 height = wideInteger(r[3]);
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > pixels->width ||
        height > pixels->height || x > pixels->width - width || y > pixels->height - height) {
      return bad("the region of \"" + name + "\" lies outside its texture");
    }
    Sprite::Region region{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                          static_cast<int>(height)};
    sprites.emplace(name, std::make_shared<Sprite>(name, path + "/" + name, pixels, region));
  }
  return std::make_shared<SpriteAtlas>(lastPart(path), path, std::move(sprites));
}

std::vector<std::shared_ptr<const Asset>> Resources::loadAll(AssetKind kind,
                                                             std::string_view folder) {
  std::vector<std::shared_ptr<const Asset>> out;
  if (!folder.empty() && !isAcceptablePath(folder)) {
    log::errorf("resource folder \"{}\" refused: paths are relative, without \"..\"",
                log::clipped(folder));
    return out;
  }
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> paths;
  for (auto it = index_.lower_bound(prefix); it != index_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    for (const auto& e : it->second) {
      if (e.kind == kind) paths.push_back(it->first);
    }
  }
  for (const auto& p : paths) {
    if (auto a = load(kind, p)) out.push_back(std::move(a));
  }
  return out;
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(AssetKind kind, std::string_view path) {
  auto request = std::make_shared<ResourceRequest>(kind, std::string(path));
  queued_.push_back(request);
  return request;
}

void Resources::completeRequests() {
  auto ready = std::exchange(queued_, {});
  for (auto& r : ready) {
    r->setProgress(0.9f);
    r->asset_ = load(r->kind_, r->path_);
    r->finish();
  }
}

void Resources::clearCache() {
  cache_.clear();
}

}  // namespace engine
