#pragma once
// The resource store: assets by path, relative to the store's root folders.
//
// Paths have no extension and use '/' ("找分类/00_apple"). Absolute paths and paths with a
// ".." part are refused. The file kind decides the asset type:
//   *.template.json  object template      *.png           sprite
//   *.wav, *.ogg     audio clip           *.atlas.json    sprite atlas
//   any other file   text asset (its bytes)
// A sprite atlas names regions of one sprite of the store, with corners from its top left:
//   {"texture": "UI/icons", "sprites": {"lock": [0, 0, 128, 128], "star": [128, 0, 64, 64]}}
// A folder is listed in byte order of the asset paths, subfolders included. Loads are cached
// (a missing asset too, so it is reported once); "load every frame" is cheap. The cache keeps
// every asset in use and, within a budget (32 MB unless the game sets another), the decoded
// data of assets no longer used, releasing the least recently loaded first; a released asset
// is read again on its next load (see asset_cache.h for what is counted).

#include "engine/asset_cache.h"
#include "engine/asset_decoding.h"
#include "engine/assets.h"
#include "engine/fwd.h"
#include "engine/routine.h"
#include "engine/workers.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Made during one frame, a request loads its asset at the start of the next (progress 0.9)
// and is done at that frame's end, so a routine waiting for it resumes one frame later.

class ResourceRequest : public AsyncOperation {
 public:
  // No kind: an asset of any kind at the path (see Resources::loadAsync).
  ResourceRequest(std::optional<AssetKind> kind, std::string path)
      : kind_(kind), path_(std::move(path)) {}
  // The loaded asset once done (nullptr when it was not found).
  const std::shared_ptr<const Asset>& asset() const { return asset_; }
  template <typename A>
  std::shared_ptr<const A> assetAs() const {
    return std::dynamic_pointer_cast<const A>(asset_);
  }

 private:
  friend class Resources;
  std::optional<AssetKind> kind_;
  std::string path_;
  std::shared_ptr<const Asset> asset_;
};

class Resources {
 public:
  // Roots are searched in order; an asset in an earlier root hides one in a later root.
  explicit Resources(std::vector<std::filesystem::path> roots = {});
  ~Resources();

  template <typename A>
  std::shared_ptr<const A> load(std::string_view path) {
    return std::static_pointer_cast<const A>(load(assetKindOf<A>(), path));
  }
  std::shared_ptr<const Asset> load(AssetKind kind, std::string_view path);

  // Every asset of the type in the folder and its subfolders, in byte order of their paths.
  template <typename A>
  std::vector<std::shared_ptr<const A>> loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const A>> out;
    for (auto& a : loadAll(assetKindOf<A>(), folder)) {
      out.push_back(std::static_pointer_cast<const A>(a));
    }
    return out;
  }
  std::vector<std::shared_ptr<const Asset>> loadAll(AssetKind kind, std::string_view folder);
  // The paths loadAll would load, in the same order, from the store's index: nothing is read
  // or decoded (a folder's count, or one asset of it chosen before loading).
  std::vector<std::string> paths(AssetKind kind, std::string_view folder) const;
  template <typename A>
  std::vector<std::string> paths(std::string_view folder) const {
    return paths(assetKindOf<A>(), folder);
  }

  // Loads in the next frame (see ResourceRequest and frame_order.h).
  std::shared_ptr<ResourceRequest> loadAsync(AssetKind kind, std::string_view path);
  // An asset of whichever kind the path has, the first of: object template, sprite, audio
  // clip, sprite atlas, text asset.
  std::shared_ptr<ResourceRequest> loadAsync(std::string_view path);
  template <typename A>
  std::shared_ptr<ResourceRequest> loadAsync(std::string_view path) {
    return loadAsync(assetKindOf<A>(), path);
  }

  // A load spread over the frames before it is needed: a template's file is read and parsed
  // on a worker thread beside the rest of this frame (joined at its end), then its objects are
  // built at the end of the following frames,
  // templateObjectsPerFrame a frame, so no frame does the whole of it. Done with the asset
  // cached, as load() leaves it (a load() meanwhile reads it at once). An asset cached already,
  // or of another kind, loads as loadAsync() does.
  std::shared_ptr<ResourceRequest> loadAhead(AssetKind kind, std::string_view path);
  template <typename A>
  std::shared_ptr<ResourceRequest> loadAhead(std::string_view path) {
    return loadAhead(assetKindOf<A>(), path);
  }
  // The same for a template of another source (an asset bundle's entry, say): it is read and
  // parsed on the worker pool and built here, and the source keeps it.
  std::shared_ptr<ResourceRequest> loadAhead(TemplateSource source);
  std::size_t templateObjectsPerFrame = 8;

  // Starts reading and decoding the asset on the worker pool, so that the load() or the
  // request that asks for it next takes it at once (waiting for the worker when it is not done
  // yet). Only for kinds that refer to no other asset (clips, texts, sprites).
  // Paths already cached, being read, missing or of another kind are left out; the others are
  // read in one job, and come back in the order given.
  std::vector<std::string> readAhead(AssetKind kind, const std::vector<std::string>& paths);
  // Drops what readAhead started for the path and nothing has taken.
  void dropReadAhead(AssetKind kind, std::string_view path);
  // Makes `source` read ahead the store's sprites its fields name (threaded pool only); the
  // paths started go into the list, for forgetSpritesReadAhead once the template is built
  // (a string that only looked like a sprite's path is not kept read).
  std::shared_ptr<std::vector<std::string>> spritesReadAhead(TemplateSource& source);
  void forgetSpritesReadAhead(const std::vector<std::string>& started);

  // Whether the path names an asset of the kind (without loading or reporting it).
  bool exists(AssetKind kind, std::string_view path) const;
  // The file behind a path, if any.
  std::optional<std::filesystem::path> fileOf(AssetKind kind, std::string_view path) const;

  // Forgets cached assets (assets still held elsewhere stay alive).
  void clearCache();
  // The bytes of decoded assets kept beside those in use (AssetCache::kDefaultBudget unless
  // set); lowering it releases at once.
  void setCacheBudget(std::size_t bytes) { cache_.setBudget(bytes); }
  const AssetCache& cache() const { return cache_; }
  // From now on every sprite loaded is decoded on the worker pool ahead of its first draw (a
  // window's player turns this on; headless, sprites are never decoded).
  void decodeSpritesAhead(bool on);
  // The textures of the sprites loaded since the last call while decoding ahead is on, in
  // load order: each frame hands them to the backend as textures likely drawn soon (see
  // DrawList::comingTextures).
  std::vector<std::shared_ptr<const Sprite::Source>> takeComingTextures();
  // Looks at the root folders again (after files were added).
  void rescan();

  // True when the path is relative and has no "..": the only paths the store serves.
  static bool isAcceptablePath(std::string_view path);

 private:
  friend class Engine;
  // At the start of each frame, loads the requests made before it; at its end, completes
  // the loaded ones.
  void loadRequests();
  void completeRequests();
  // At each frame's end, after its destroys: the cache looks at a few more of its assets
  // (AssetCache::kLookedAtPerCheck), and what is no longer used is released over the budget,
  // without waiting for the next load that reads a file.
  void keepCacheToBudget();

  struct Entry {
    std::filesystem::path file;
    AssetKind kind;
  };
  // Caches a decoded asset (a sprite's pixels start decoding when sprites are decoded ahead).
  std::shared_ptr<const Asset> keep(AssetKind kind, std::string path,
                                    std::shared_ptr<const Asset> asset, std::size_t fileBytes);

  std::vector<std::filesystem::path> roots_;
  // Asset path -> files by kind (a path can be both a sprite and a text asset, say).
  std::map<std::string, std::vector<Entry>, std::less<>> index_;
  AssetCache cache_;
  std::vector<std::shared_ptr<ResourceRequest>> queued_, loading_;
  // What a file of the store decodes to, with the size of the file read.
  struct Decoded {
    std::shared_ptr<const Asset> asset;
    std::size_t fileBytes = 0;
  };
  static Decoded readAndDecode(AssetKind kind, const std::string& path,
                               const std::filesystem::path& file, const AssetLookup& lookup);
  // Assets being read and decoded on a worker (see readAhead), by kind and path.
  struct Batch {
    Task<std::vector<Decoded>> task;
    std::vector<Decoded> done;  // once joined
    bool joined = false;
  };
  struct ReadingAhead {
    std::shared_ptr<Batch> batch;
    std::size_t at = 0;
  };
  std::array<std::map<std::string, ReadingAhead, std::less<>>, kAssetKinds> readingAhead_;
  bool decodeAhead_ = false;
  std::vector<std::shared_ptr<const Sprite::Source>> comingTextures_;
  std::unique_ptr<TemplatesAhead> templatesAhead_;
};

}  // namespace engine
