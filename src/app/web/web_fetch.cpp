// The web player's downloads: the URL loader's remote URLs (the asset bundles beside the page)
// are fetched by the browser while the game plays, and come back between two frames.

#include "app/web/web_downloads.h"
#include "engine/bundles/url_loader.h"
#include "engine/log.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

int inFlight = 0;

struct Download {
  std::string url;
  std::function<void(engine::FetchResult)> done;
};

void finish(emscripten_fetch_t* fetch, engine::FetchResult result) {
  std::unique_ptr<Download> download(static_cast<Download*>(fetch->userData));
  emscripten_fetch_close(fetch);
  --inFlight;
  if (result.error) {
    engine::log::warningf("{} could not be downloaded: {}", download->url, *result.error);
  }
  download->done(std::move(result));
}

void arrived(emscripten_fetch_t* fetch) {
  engine::FetchResult result;
  if (fetch->numBytes > engine::UrlLoader::kMaxBytes) {
    result.error = "larger than " + std::to_string(engine::UrlLoader::kMaxBytes) + " bytes";
  } else {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(fetch->data);
    result.data.assign(bytes, bytes + fetch->numBytes);
  }
  finish(fetch, std::move(result));
}

void failed(emscripten_fetch_t* fetch) {
  engine::FetchResult result;
  result.error = fetch->status == 0 ? std::string("the server could not be reached")
                                    : "the server answered " + std::to_string(fetch->status) + " " +
                                          std::string(fetch->statusText);
  finish(fetch, std::move(result));
}

void fetchRemote(const std::string& url, std::function<void(engine::FetchResult)> done) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = arrived;
  attr.onerror = failed;
  attr.userData = new Download{url, std::move(done)};
  ++inFlight;
  emscripten_fetch(&attr, url.c_str());
}

// Installed before main() runs: the bundles start loading before the first frame.
const bool installed = [] {
  engine::UrlLoader::setRemoteFetch(fetchRemote);
  return true;
}();

}  // namespace

int app::web::downloadsInFlight() {
  return inFlight;
}
