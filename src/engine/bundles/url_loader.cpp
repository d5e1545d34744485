#include "engine/bundles/url_loader.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/zip_archive.h"
#include "engine/file_io.h"
#include "engine/resources.h"

#include <fstream>

namespace engine {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";
constexpr std::string_view kJarSeparator = "!/";

// One fetch serves every loader in the process; it is empty until setRemoteFetch installs one.
RemoteFetch& remoteFetch() {
  static RemoteFetch fetch;
  return fetch;
}

}  // namespace

bool isRemoteUrl(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

void UrlLoader::setRemoteFetch(RemoteFetch fetch) {
  remoteFetch() = std::move(fetch);
}

std::optional<ParsedUrl> parseUrl(std::string_view url, std::string& error) {
  if (url.starts_with(kJarScheme)) {
    std::string_view rest = url.substr(kJarScheme.size());
    auto bang = rest.find(kJarSeparator);
    if (bang == std::string_view::npos || bang == 0) {
      error = "\"" + std::string(url) + "\" names no package and entry (jar:file://PACKAGE!/ENTRY)";
      return std::nullopt;
    }
    std::string_view entry = rest.substr(bang + kJarSeparator.size());
    if (!Resources::isAcceptablePath(entry) || entry.back() == '/') {
      error = "\"" + std::string(url) + "\" names an entry outside its package";
      return std::nullopt;
    }
    return ParsedUrl{std::filesystem::path(rest.substr(0, bang)), std::string(entry)};
  }
  if (url.starts_with(kFileScheme)) {
    std::string_view path = url.substr(kFileScheme.size());
    if (path.empty()) {
      error = "\"" + std::string(url) + "\" names no file";
      return std::nullopt;
    }
    // The empty entry is what marks a plain file for read and readable.
    return ParsedUrl{std::filesystem::path(path), {}};
  }
  error = "\"" + std::string(url) + "\" is neither a file:// nor a jar:file:// URL";
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> UrlLoader::read(std::string_view url, std::string& error) {
  auto parsed = parseUrl(url, error);
  if (!parsed) return std::nullopt;
  if (parsed->entry.empty()) {
    std::error_code ec;
    auto size = std::filesystem::file_size(parsed->file, ec);
    if (ec) {
      error = parsed->file.string() + ": " + ec.message();
      return std::nullopt;
    }
    // Asked before readAll so that an oversized file costs no allocation; a file of exactly
    // kMaxBytes still passes.
    if (size > kMaxBytes) {
      error = parsed->file.string() + " is larger than " + std::to_string(kMaxBytes) + " bytes";
      return std::nullopt;
    }
    return files::readAll(parsed->file, &error);
  }
  auto package = ZipArchive::openFile(parsed->file, error);
  if (!package) return std::nullopt;
  const ZipArchive::Entry* entry = package->find(parsed->entry);
  if (!entry) {
    error = parsed->file.string() + " has no entry \"" + parsed->entry + "\"";
    return std::nullopt;
  }
  auto bytes = package->read(*entry, error);
  // ZipArchive's message names only the entry, so the package is put in front.
  if (!bytes) error = parsed->file.string() + ": " + error;
  return bytes;
}

bool UrlLoader::readable(std::string_view url, std::string& error) {
  // A remote URL is accepted unasked, so true here promises nothing about a later load.
  if (isRemoteUrl(url)) return true;
  auto parsed = parseUrl(url, error);
  if (!parsed) return false;
  if (parsed->entry.empty()) {
    // Asked first: opening a FIFO would wait for a writer.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(parsed->file, ec) ||
        !std::ifstream(parsed->file, std::ios::binary)) {
      error = parsed->file.string() + " cannot be opened";
      return false;
    }
    return true;
  }
  auto package = ZipArchive::openFile(parsed->file, error);
  if (!package) return false;
  const ZipArchive::Entry* entry = package->find(parsed->entry);
  if (!entry) {
    error = parsed->file.string() + " has no entry \"" + parsed->entry + "\"";
    return false;
  }
  // Compares declared sizes only. An entry with damaged data passes here and fails in read.
  return package->plausible(*entry, error);
}

std::shared_ptr<UrlRequest> UrlLoader::load(std::string url) {
  auto request = std::make_shared<UrlRequest>(std::move(url), fallback_);
  // Without an installed fetch a remote URL is queued like a local one, and read then fails it
  // because parseUrl knows no such scheme. The test uses request->url_ since url has been moved
  // from.
  if (isRemoteUrl(request->url_) && remoteFetch()) {
    // The callback holds the request alive and only stores the result. Finishing is left to
    // completeRequests, even if the fetch answers before load returns.
    remoteFetch()(request->url_, [request, arrived = arrived_](FetchResult result) {
      request->data_ = std::move(result.data);
      request->error_ = std::move(result.error);
      arrived->push_back(request);
    });
  } else {
    queued_.push_back(request);
  }
  return request;
}

void UrlLoader::completeRequests() {
  for (auto& r : std::exchange(*arrived_, {})) r->finish();
  // The list is swapped for an empty one before the loop, so a request queued while it runs waits
  // for the next call and cannot disturb the iteration.
  for (auto& r : std::exchange(queued_, {})) {
    std::string error;
    if (auto bytes = read(r->url_, error)) {
      r->data_ = std::move(*bytes);
    } else {
      r->error_ = std::move(error);
    }
    r->finish();
  }
}

std::shared_ptr<AssetBundle> UrlRequest::assetBundle() {
  if (!bundleTried_ && isDone() && !error_) {
    // Set before the attempt, because the data is moved away by it: later calls return the same
    // bundle, or nullptr again after a failure.
    bundleTried_ = true;
    bundle_ = AssetBundle::fromBytes(std::move(data_), url_, bundleFallback_);
    data_.clear();
  }
  return bundle_;
}

}  // namespace engine
