/*
 * Opens a zip archive as a bundle and loads its assets by name. fromBytes checks every entry's
 * path and size before reading the index, then listAssets matches index and archive against each
 * other and builds two sorted name tables. loadAsset searches those tables and passes the chosen
 * item to decode, which answers from the cache or reads the entry, and calls itself for assets of
 * the same bundle that the first one refers to. The tables view strings in index_ and the items
 * point at archive entries, so neither may change while the bundle lives.
 */
#include "engine/bundles/asset_bundle.h"

#include "engine/log.h"
#include "engine/resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace bundle_format {

// Goes by what follows the last dot, in any letter case: "Sounds/Click.OGG" gives "ogg" and so
// true; a name without a dot gives false.
bool storedUncompressed(std::string_view fileName) {
  auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string ext(fileName.substr(dot + 1));
  // The byte passes through unsigned char because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII text.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kCompressed[] = {"png", "ogg", "jpg", "jpeg", "zip", "mp3"};
  return std::find(std::begin(kCompressed), std::end(kCompressed), ext) != std::end(kCompressed);
}

}  // namespace bundle_format

namespace {

// The index is a few names per asset; anything far larger is not one.
constexpr std::uint64_t kMaxIndexSize = 16u << 20;

bool matches(AssetKind wanted, AssetKind item) {
  // A manifest is stored as a text file and read as a manifest when asked for one.
  return wanted == item || (wanted == AssetKind::BundleManifest && item == AssetKind::TextAsset);
}

}  // namespace

std::string AssetBundle::indexJson(const Index& index) {
  // ordered_json writes the fields in the order they are set here; plain json would sort them by
  // name.
  nlohmann::ordered_json j;
  j["name"] = index.name;
  j["assets"] = index.assets;
  j["dependencies"] = index.dependencies;
  return j.dump(2) + "\n";
}

namespace {

// Takes the index's fields as they are parsed, without building a tree of the text first (a
// bundle's index names every asset). Like a parsed tree, a key given twice keeps its last value;
// keys of other names may hold anything.
class IndexReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Filled piece by piece during the parse; it may hold leftovers of a wrong value, so use it only
  // once complete() is true.
  AssetBundle::Index index;

  bool complete() const { return isObject_ && name_.ok && assets_.ok && dependencies_.ok; }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  // depth_ counts the open objects and arrays. A string directly in the outer object can be the
  // name; one level further in, under a list's key, it is a list element. Elsewhere it is judged
  // by value() like a number.
  bool string(string_t& text) override {
    if (depth_ == 1 && field_ == &name_) {
      index.name = std::move(text);
      name_.ok = true;
    } else if (depth_ == 2 && field_ && field_->list) {
      field_->list->push_back(std::move(text));
    } else {
      value();
    }
    return true;
  }
  bool start_object(std::size_t) override {
    if (depth_ == 0) isObject_ = true;
    // Judged before the depth grows, because the object itself is a value of the level outside it:
    // for "name": {} this runs at depth 1 and clears name_.ok.
    value();
    ++depth_;
    return true;
  }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && field_ && field_->list) {
      field_->ok = true;
      // A repeated key starts afresh, dropping the strings collected from its earlier value.
      field_->list->clear();
    } else {
      value();
    }
    ++depth_;
    return true;
  }
  bool end_array() override { return leave(); }
  bool key(string_t& key) override {
    // Keys of nested objects leave field_ alone, so in {"other": {"name": "x"}} the inner name is
    // not taken for the bundle's.
    if (depth_ != 1) return true;
    field_ = key == "name"           ? &name_
             : key == "assets"       ? &assets_
             : key == "dependencies" ? &dependencies_
                                     : nullptr;
    // Cleared until a fitting value arrives, so the last of two equal keys decides: {"name": "a",
    // "name": 3} ends up incomplete.
    if (field_) field_->ok = false;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Field {
    std::vector<std::string>* list = nullptr;  // for a list of strings
    bool ok = false;
  };

  // A value other than the strings a field wants, where a field or one of its strings goes.
  bool value() {
    // Only marks the field as unfit and lets the parse go on; complete() refuses the index at the
    // end. Deeper values need no check, since the container around them was already judged when it
    // opened.
    if ((depth_ == 1 || (depth_ == 2 && field_ && field_->list)) && field_) field_->ok = false;
    return true;
  }
  bool leave() {
    --depth_;
    return true;
  }

  // The two lists point into this object's own index, so a copied or moved reader would write into
  // the wrong one.
  Field name_, assets_{&index.assets}, dependencies_{&index.dependencies};
  Field* field_ = nullptr;
  int depth_ = 0;
  bool isObject_ = false;
};

}  // namespace

std::optional<AssetBundle::Index> AssetBundle::parseIndex(std::string_view text,
                                                          std::string& error) {
  IndexReader reader;
  // Broken JSON fails in sax_parse; sound JSON with a missing or wrongly typed field fails in
  // complete(). Both get the same message.
  if (!nlohmann::json::sax_parse(text, &reader) || !reader.complete()) {
    error = "its index is not {\"name\", \"assets\", \"dependencies\"}";
    return std::nullopt;
  }
  // The move is needed: a member of a local object is not moved implicitly on return, and the
  // lists would be copied.
  return std::move(reader.index);
}

std::shared_ptr<AssetBundle> AssetBundle::fromBytes(std::vector<std::uint8_t> bytes,
                                                    std::string_view label, AssetLookup fallback) {
  auto refuse = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
    log::warningf("asset bundle \"{}\" is damaged and was not opened: {}", label, why);
    return nullptr;
  };
  std::string error;
  // Taken before `bytes` is moved away below.
  const std::uint64_t archiveBytes = bytes.size();
  auto archive = ZipArchive::openBytes(
      std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), error);
  if (!archive) return refuse(error);
  // A bundle of 2,000 bytes would get 200,000 and is raised to 1,048,576; one of 1 MiB gets 100
  // MiB; one of 10 MiB would get 1,000 MiB and is cut to 512 MiB.
  const std::uint64_t budget =
      std::min(kMaxInflatedBytes, std::max(kMinInflatedBudget, archiveBytes * kMaxInflationRatio));
  std::uint64_t inflated = 0;
  // These checks use only the sizes and names the archive declares, so an unfit bundle is refused
  // before any entry is read.
  for (const auto& e : archive->entries()) {
    std::string_view name = e.name;
    if (e.directory()) name.remove_suffix(1);
    if (!Resources::isAcceptablePath(name)) {
      return refuse("entry \"" + e.name + "\" lies outside the bundle");
    }
    if (!archive->plausible(e, error)) return refuse(error);
    // Each size is at most the entry limit, so the sum cannot wrap.
    inflated += e.size;
    if (inflated > budget) {
      return refuse(fmt::format(
          "its entries hold {} bytes or more, beyond the {} bytes a bundle of {} bytes may hold",
          inflated, budget, archiveBytes));
    }
  }
  const ZipArchive::Entry* indexEntry = archive->find(bundle_format::kIndexEntry);
  if (!indexEntry) return refuse("it has no index");
  if (indexEntry->size > kMaxIndexSize) return refuse("its index is too large");
  auto indexBytes = archive->read(*indexEntry, error);
  if (!indexBytes) return refuse(error);
  auto index = parseIndex(
      std::string_view(reinterpret_cast<const char*>(indexBytes->data()), indexBytes->size()),
      error);
  if (!index) return refuse(error);

  // The constructor is private, out of reach for std::make_shared, hence the plain new.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive), std::move(*index),
                                                      std::string(label), std::move(fallback)));
  if (auto why = bundle->listAssets()) return refuse(*why);
  return bundle;
}

std::optional<std::string> AssetBundle::listAssets() {
  const auto& entries = archive_->entries();
  // One flag per archive entry, by its index: it catches an asset listed twice here and, in the
  // loop further down, a file the index leaves out.
  std::vector<bool> listed(entries.size(), false);
  items_.reserve(index_.assets.size());
  byPath_.reserve(2 * index_.assets.size());
  byFileName_.reserve(2 * index_.assets.size());
  // The names point into the index's paths, which never move: an asset's path without its
  // extension, and its file name with and without, are parts of its path.
  for (const std::string& path : index_.assets) {
    const ZipArchive::Entry* entry = archive_->find(path);
    if (!entry || entry->directory()) return "its index names \"" + path + "\", which it lacks";
    if (listed[entry->index]) return "its index names \"" + path + "\" twice";
    listed[entry->index] = true;
    auto [assetPath, kind] = classifyAssetFile(path);
    const auto at = static_cast<std::uint32_t>(items_.size());
    // The bare path is cut by length, which relies on assetPath being the start of `path`: for
    // "Sounds/click.wav" it is the first 12 characters. It has to be taken before assetPath is
    // moved into the item.
    const std::string_view full = path, bare = full.substr(0, assetPath.size());
    items_.push_back({entry, std::move(assetPath), kind});
    const auto fileName = [](std::string_view p) {
      const auto slash = p.rfind('/');
      return slash == std::string_view::npos ? p : p.substr(slash + 1);
    };
    byPath_.push_back({full, at});
    if (bare != full) byPath_.push_back({bare, at});
    byFileName_.push_back({fileName(full), at});
    if (bare != full) byFileName_.push_back({fileName(bare), at});
  }
  // The reverse check: each file in the archive must be listed, apart from directories and the
  // index itself.
  for (const auto& e : entries) {
    if (!e.directory() && e.name != bundle_format::kIndexEntry && !listed[e.index]) {
      return "entry \"" + e.name + "\" is missing from its index";
    }
  }
  // Among assets of one path, the index's order answers; among assets of one file name, the
  // first path in byte order.
  std::sort(byPath_.begin(), byPath_.end(), [](const Name& a, const Name& b) {
    return a.name != b.name ? a.name < b.name : a.item < b.item;
  });
  // The name must come first in both orders, since named() searches by halving on the name alone.
  std::sort(byFileName_.begin(), byFileName_.end(), [&](const Name& a, const Name& b) {
    return a.name != b.name ? a.name < b.name
                            : items_[a.item].entry->name < items_[b.item].entry->name;
  });
  return std::nullopt;
}

AssetBundle::AssetBundle(std::unique_ptr<ZipArchive> archive, Index index, std::string label,
                         AssetLookup fallback)
    : archive_(std::move(archive)),
      index_(std::move(index)),
      label_(std::move(label)),
      fallback_(std::move(fallback)) {}

std::span<const AssetBundle::Name> AssetBundle::named(const std::vector<Name>& names,
                                                      std::string_view name) {
  const auto [first, last] =
      std::equal_range(names.begin(), names.end(), Name{name, 0},
                       [](const Name& a, const Name& b) { return a.name < b.name; });
  return {first, last};
}

std::shared_ptr<const Asset> AssetBundle::loadAsset(AssetKind kind, std::string_view name) {
  for (const auto* names : {&byPath_, &byFileName_}) {
    for (const Name& n : named(*names, name)) {
      // Items of another kind are passed over, so a picture and a sound may share a name. The
      // first item that fits decides: if its decoding yields nothing, no later one is tried.
      if (matches(kind, items_[n.item].kind)) return decode(kind, items_[n.item]);
    }
  }
  return nullptr;
}

std::shared_ptr<const Asset> AssetBundle::decode(AssetKind kind, const Item& item) {
  // The requested kind is part of the key, so one file read both as text and as a manifest has two
  // results. `kept` is tested apart from the asset it points to, so a kept null is returned
  // without another attempt.
  if (const auto* kept = cache_.find(kind, item.entry->name)) return *kept;
  std::string error;
  std::shared_ptr<const Asset> asset;
  std::size_t fileBytes = 0;
  std::string label = label_ + ": " + item.entry->name;
  if (kind == AssetKind::AudioClip) {
    // A sound is read from the archive as it is decoded: a long one streams from there, so
    // its inflated file is never held.
    if (auto source = archive_->openEntry(*item.entry, error)) {
      asset = decodeAudioClip(item.path, label, std::move(source));
    } else {
      log::warningf("asset \"{}\" of bundle \"{}\" cannot be read: {}", item.entry->name, label_,
                    error);
    }
    // The compressed size is what the cache is told, as the inflated file is not held.
    fileBytes = std::size_t(item.entry->compressedSize);
  } else if (auto bytes = archive_->read(*item.entry, error)) {
    fileBytes = bytes->size();
    // The lookup for assets this one refers to captures `this`, so it may only be called while the
    // bundle lives.
    asset = decodeAsset(kind, item.path, label, std::move(*bytes),
                        [this](AssetKind k, std::string_view path) -> std::shared_ptr<const Asset> {
                          for (const Name& n : named(byPath_, path)) {
                            // byPath_ also holds paths with their extension; comparing with the
                            // item's own path admits only references written without one. Kinds
                            // must be equal here, without the manifest exception of matches().
                            if (items_[n.item].kind == k && items_[n.item].path == path) {
                              return decode(k, items_[n.item]);
                            }
                          }
                          // Reached only when the bundle has no such asset; one that is present
                          // but fails to decode does not go to the fallback.
                          return fallback_ ? fallback_(k, path) : nullptr;
                        });
  } else {
    log::warningf("asset \"{}\" of bundle \"{}\" cannot be read: {}", item.entry->name, label_,
                  error);
  }
  return cache_.insert(kind, item.entry->name, std::move(asset), fileBytes);
}

}  // namespace engine
