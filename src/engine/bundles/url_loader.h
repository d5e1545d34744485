#pragma once
// The URL loader: reads the files that shipped with the game by URL, the way a phone build
// reaches them inside its package.
//   file:///abs/path/file                       a file
//   jar:file:///abs/package.apk!/assets/x/y     the entry "assets/x/y" of a zip file
// Nothing in a URL is escaped. A request made during a frame is read at that frame's end
// (see frame_order.h), so a routine waiting for it goes on in the next frame.

#include "engine/asset_decoding.h"
#include "engine/fwd.h"
#include "engine/routine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ParsedUrl {
  std::filesystem::path file;
  // The entry inside `file` for a jar URL (a relative path without ".."); empty otherwise.
  std::string entry;
};
// Nothing, with `error` filled, for a URL of another scheme or a jar URL without a safe entry.
std::optional<ParsedUrl> parseUrl(std::string_view url, std::string& error);

class UrlRequest : public AsyncOperation {
 public:
  UrlRequest(std::string url, AssetLookup bundleFallback)
      : url_(std::move(url)), bundleFallback_(std::move(bundleFallback)) {}
  const std::string& url() const { return url_; }
  // Once done: why nothing was read; nothing on success.
  const std::optional<std::string>& error() const { return error_; }
  const std::vector<std::uint8_t>& data() const { return data_; }
  // The bundle made from the data (opened on the first call, which moves the data into it);
  // nullptr when the request failed
  // or the data is no bundle (reported once, naming the URL).
  std::shared_ptr<AssetBundle> assetBundle();

 private:
  friend class UrlLoader;
  std::string url_;
  AssetLookup bundleFallback_;
  std::optional<std::string> error_;
  std::vector<std::uint8_t> data_;
  bool bundleTried_ = false;
  std::shared_ptr<AssetBundle> bundle_;
};

class UrlLoader {
 public:
  // The largest file or entry read; larger ones fail before anything is allocated.
  static constexpr std::uint64_t kMaxBytes = 1ull << 30;

  // Bundles made by its requests refer to assets they lack through `bundleFallback`.
  explicit UrlLoader(AssetLookup bundleFallback = {}) : fallback_(std::move(bundleFallback)) {}

  std::shared_ptr<UrlRequest> load(std::string url);
  // Engine side, at the end of each frame.
  void completeRequests();

  // Reads what a URL names at once; nothing with `error` filled on failure.
  static std::optional<std::vector<std::uint8_t>> read(std::string_view url, std::string& error);
  // Whether what a URL names is there and can be opened, without reading it; `error` says why
  // not.
  static bool readable(std::string_view url, std::string& error);

 private:
  AssetLookup fallback_;
  std::vector<std::shared_ptr<UrlRequest>> queued_;
};

}  // namespace engine
