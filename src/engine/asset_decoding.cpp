/*
 * Turns the bytes of a resource file into an engine asset and works out, from a file's relative
 * path, which kind of asset it is. `decodeAsset` switches on the kind and owns the bytes, handing
 * them on to whatever keeps them: a text asset, a sprite's deferred decoder or a sound's byte
 * source. An atlas holds no pixels itself; it gets its texture through the caller's lookup and
 * cuts regions from it. Damage found here in pictures, sounds, atlases and manifests is logged
 * with the asset's path and file label, and gives a null pointer instead of an exception.
 */
#include "engine/asset_decoding.h"

#include "engine/bundles/asset_bundle_manifest.h"
#include "engine/decoders.h"
#include "engine/log.h"
#include "engine/scene_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Clips longer than this are streamed; effects are shorter and stay decoded whole.
constexpr std::int64_t kStreamedClipSeconds = 10;

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A JSON integer in 64 bits; an unsigned one beyond them reads as the largest.
std::int64_t wideInteger(const nlohmann::json& v) {
  // Converting 9223372036854775808 (one past the largest) directly would come out negative; as the
  // largest value it still reads as too big and fails the caller's bounds check. Callers must have
  // checked that the value is an integer.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX) return INT64_MAX;
  return v.get<std::int64_t>();
}

// All or nothing: the atlas is built only after every region has passed, so one bad region refuses
// the whole file.
std::shared_ptr<const Asset> decodeAtlas(std::string_view text, const std::string& path,
                                         std::string_view fileLabel, const AssetLookup& lookup) {
  auto bad = [&](const std::string& why) -> std::shared_ptr<const Asset> {
    log::warningf("sprite atlas \"{}\" ({}) is damaged: {}", path, fileLabel, why);
    return nullptr;
  };
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check like any other wrong shape.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string() ||
      !j.contains("sprites") || !j["sprites"].is_object()) {
    return bad("it needs a \"texture\" path and a \"sprites\" object");
  }
  // The cast also gives null when the lookup returns an asset of another type, so that case is
  // reported as a missing texture too.
  auto texture = std::dynamic_pointer_cast<const Sprite>(
      lookup(AssetKind::Sprite, j["texture"].get<std::string>()));
  if (!texture) return bad("its texture is missing");
  // Only the texture's size is needed here: its pixels wait until a sprite is drawn.
  const auto& pixels = texture->source();
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  for (auto& [name, r] : j["sprites"].items()) {
    // Numbers written with a fraction are refused here, so `wideInteger` below only sees integers.
    if (!r.is_array() || r.size() != 4 ||
        !std::all_of(r.begin(), r.end(), [](const auto& v) { return v.is_number_integer(); })) {
      return bad("the region of \"" + name + "\" is not [x, y, width, height]");
    }
    // Checked in 64 bits before anything is narrowed: a value beyond the texture (4294967297,
    // or 1 + 2147483647 as x + width) is refused, never wrapped.
    std::int64_t x = wideInteger(r[0]), y = wideInteger(r[1]), width = wideInteger(r[2]),
                 height = wideInteger(r[3]);
    // The order matters: once width and height are known to fit, the subtractions cannot go
    // negative or overflow. In a texture 64 wide, a region 24 wide may start at x = 40 (64 - 24)
    // but not at 41.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > pixels->width() ||
        height > pixels->height() || x > pixels->width() - width || y > pixels->height() - height) {
      return bad("the region of \"" + name + "\" lies outside its texture");
    }
    Sprite::Region region{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                          static_cast<int>(height)};
    // Each sprite shares the one source, so the texture is decoded at most once however many
    // regions are drawn. The sprite "star" of atlas "UI/icons" gets the path "UI/icons/star".
    sprites.emplace(name, std::make_shared<Sprite>(name, path + "/" + name, pixels, region));
  }
  return std::make_shared<SpriteAtlas>(lastPathPart(path), path, std::move(sprites));
}

}  // namespace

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
    case AssetKind::BundleManifest:
      return "asset bundle manifest";
  }
  return "asset";
}

std::string lastPathPart(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::pair<std::string, AssetKind> classifyAssetFile(std::string_view relative) {
  // The two compound suffixes go first: cut at its last dot, "enemy.template.json" would become
  // the text asset "enemy.template". The 14 and 11 below are the suffix lengths and must change
  // with them.
  if (endsWith(relative, ".template.json")) {
    return {std::string(relative.substr(0, relative.size() - 14)), AssetKind::Template};
  }
  if (endsWith(relative, ".atlas.json")) {
    return {std::string(relative.substr(0, relative.size() - 11)), AssetKind::SpriteAtlas};
  }
  auto slash = relative.rfind('/');
  auto dot = relative.rfind('.');
  // Three cases have no extension and keep their whole path: no dot at all, a dot only in a folder
  // ("v1.2/readme"), and a file name that starts with its only dot ("UI/.hidden").
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
      dot == (slash == std::string_view::npos ? 0 : slash + 1)) {
    return {std::string(relative), AssetKind::TextAsset};
  }
  std::string ext(relative.substr(dot));
  // Lower-cased so that "star.PNG" is a sprite as well; the path keeps its case. The lambda takes
  // an unsigned char because `std::tolower` is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string path(relative.substr(0, dot));
  if (ext == ".png") return {path, AssetKind::Sprite};
  if (ext == ".wav" || ext == ".ogg") return {path, AssetKind::AudioClip};
  return {path, AssetKind::TextAsset};
}

std::shared_ptr<const AudioClip> decodeAudioClip(const std::string& path,
                                                 std::string_view fileLabel,
                                                 std::unique_ptr<ByteSource> source) {
  std::string error;
  auto stream = AudioStream::open(std::move(source), error);
  std::optional<AudioClip::Samples> samples;
  // Counted in frames, so the number of channels makes no difference. At 48000 frames per second a
  // clip of 480000 frames is still decoded whole, and one of 480001 is streamed.
  if (stream && stream->frames() > kStreamedClipSeconds * stream->sampleRate()) {
    // A long clip: decoded in blocks as it is mixed, not whole here.
    const int channels = stream->channels(), rate = stream->sampleRate();
    const auto frames = stream->frames();
    return std::make_shared<AudioClip>(lastPathPart(path), path, channels, rate, frames,
                                       std::move(stream));
  }
  // A failed open skips this and leaves `samples` empty, so both failures end in the one warning
  // below.
  if (stream) samples = stream->readAll(error);
  if (!samples) {
    log::warningf("audio clip \"{}\" is damaged ({}): {}", path, fileLabel, error);
    return nullptr;
  }
  // The stream ends with this function, so a short clip keeps its decoded samples and not the
  // encoded file.
  return std::make_shared<AudioClip>(lastPathPart(path), path, stream->channels(),
                                     stream->sampleRate(), std::move(*samples));
}

std::shared_ptr<const Asset> decodeAsset(AssetKind kind, const std::string& path,
                                         std::string_view fileLabel,
                                         std::vector<std::uint8_t> bytes,
                                         const AssetLookup& lookup) {
  std::string name = lastPathPart(path);
  // A view into `bytes`, valid only until they are moved; the cases that move them must not read
  // `text` afterwards.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  switch (kind) {
    case AssetKind::TextAsset:
      return std::make_shared<TextAsset>(name, path, std::move(bytes));
    case AssetKind::Sprite: {
      // The header is read now; the pixels are decoded when the sprite is first drawn.
      auto size = readPngSize(bytes, error);
      if (!size) {
        log::warningf("sprite \"{}\" is damaged ({}): {}", path, fileLabel, error);
        return nullptr;
      }
      // Taken before the move below, which leaves `bytes` without its contents.
      const std::size_t encodedBytes = bytes.size();
      // Runs after this function has returned, so it owns copies of the path and label and the
      // file's bytes themselves. A file with a good header but broken pixels therefore still
      // yields a sprite here, and its warning comes at the first decode.
      auto decode = [path, label = std::string(fileLabel),
                     png = std::move(bytes)]() -> std::shared_ptr<const Sprite::Pixels> {
        std::string why;
        auto pixels = decodePng(png, why);
        if (!pixels) {
          log::warningf("sprite \"{}\" is damaged ({}): {}", path, label, why);
          return nullptr;
        }
        return std::make_shared<const Sprite::Pixels>(std::move(*pixels));
      };
      auto source = std::make_shared<const Sprite::Source>(size->width, size->height, encodedBytes,
                                                           std::move(decode));
      // The region covers the full picture, unlike the sprites of an atlas, which show part of a
      // shared source.
      return std::make_shared<Sprite>(name, path, std::move(source),
                                      Sprite::Region{0, 0, size->width, size->height});
    }
    case AssetKind::AudioClip:
      return decodeAudioClip(path, fileLabel, std::make_unique<MemoryBytes>(std::move(bytes)));
    case AssetKind::Template:
      return parseTemplate(text, fileLabel, name, path, lookup);
    case AssetKind::SpriteAtlas:
      return decodeAtlas(text, path, fileLabel, lookup);
    case AssetKind::BundleManifest: {
      auto manifest = AssetBundleManifest::parse(text, name, path, error);
      if (!manifest)
        log::warningf("asset bundle manifest \"{}\" is damaged ({}): {}", path, fileLabel, error);
      return manifest;
    }
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return nullptr;
}

}  // namespace engine
