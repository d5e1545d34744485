#pragma once
// Turning a file of the resource store or of an asset bundle into an asset. Both sources name
// files the same way: the extension decides the kind (see resources.h) and the asset's path is
// the file's path without it.

#include "engine/assets.h"
#include "engine/byte_source.h"
#include "engine/fwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AssetKind { Template, Sprite, AudioClip, TextAsset, SpriteAtlas, BundleManifest };
inline constexpr std::size_t kAssetKinds = 6;

std::string_view kindName(AssetKind kind);

// No asset of a phone game comes near this; a bigger file is refused before it is read.
inline constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{256} << 20;

template <typename A>
constexpr AssetKind assetKindOf();
template <>
constexpr AssetKind assetKindOf<Template>() {
  return AssetKind::Template;
}
template <>
constexpr AssetKind assetKindOf<Sprite>() {
  return AssetKind::Sprite;
}
template <>
constexpr AssetKind assetKindOf<AudioClip>() {
  return AssetKind::AudioClip;
}
template <>
constexpr AssetKind assetKindOf<TextAsset>() {
  return AssetKind::TextAsset;
}
template <>
constexpr AssetKind assetKindOf<SpriteAtlas>() {
  return AssetKind::SpriteAtlas;
}
template <>
constexpr AssetKind assetKindOf<AssetBundleManifest>() {
  return AssetKind::BundleManifest;
}

// Finds the assets a template or an atlas refers to by resource path.
using AssetLookup = std::function<std::shared_ptr<const Asset>(AssetKind, std::string_view path)>;

// The asset path and kind a file stands for, from its '/'-separated relative path
// ("UI/star.png" is the sprite "UI/star"). No file is a bundle manifest by its name alone.
std::pair<std::string, AssetKind> classifyAssetFile(std::string_view relativePath);

// The text after the last '/' ("UI/star" gives "star").
std::string lastPathPart(std::string_view path);

// Decodes a sound, read whole when short and streamed from `source` when long; nullptr after
// a warning naming `fileLabel` when it is no sound.
std::shared_ptr<const AudioClip> decodeAudioClip(const std::string& path,
                                                 std::string_view fileLabel,
                                                 std::unique_ptr<ByteSource> source);

// Decodes a file's bytes as an asset of the kind; nullptr after a warning naming `fileLabel`
// when the bytes are not one. References inside templates and atlases go through `lookup`.
std::shared_ptr<const Asset> decodeAsset(AssetKind kind, const std::string& path,
                                         std::string_view fileLabel,
                                         std::vector<std::uint8_t> bytes,
                                         const AssetLookup& lookup);

}  // namespace engine
