/*
 * Turns textual bundle descriptions into zip archives, a manifest archive, a text config mapping
 * assets to bundles and, on request, a store folder with the leftover files. parseBundleArgument
 * reads one description; build then expands the descriptions through plan, checks names and
 * dependencies, and writes the archives. The owner map filled on the way detects an asset claimed
 * twice and later tells writeStore what to leave out. Problems are reported by throwing
 * std::runtime_error, and the config is written last, after the other outputs have succeeded.
 */
#include "bundle_build.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/asset_bundle_manifest.h"
#include "engine/resources.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

namespace bundletool {

namespace {

// A fixed time stamp on every entry keeps the archives reproducible.
constexpr time_t kEntryTime = 946684800;  // 2000-01-01

// Owns an open zip handle. libzip reads its sources when zip_close runs, so added text and files
// must stay available until close(); an Archive destroyed before a successful close() is discarded
// without being written.
struct Archive {
  explicit Archive(const std::filesystem::path& file) : path(file) {
    int code = 0;
    zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("cannot create " + file.string());
  }
  ~Archive() {
    if (zip) zip_discard(zip);
  }

  void add(const std::string& name, std::string bytes) {
    // The zip source refers to these bytes without copying them. Holding the string through a
    // pointer keeps its address fixed when the vector grows; a short string stored directly would
    // move with its characters.
    texts.push_back(std::make_unique<std::string>(std::move(bytes)));
    const std::string& kept = *texts.back();
    zip_source_t* source = zip_source_buffer(zip, kept.data(), kept.size(), 0);
    place(name, source);
  }
  void addFile(const std::string& name, const std::filesystem::path& file) {
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    if (!source) throw std::runtime_error("cannot read " + file.string());
    place(name, source);
  }
  void close() {
    // A failed zip_close leaves the handle open, so its message can be read here and the
    // destructor still discards it. After success the handle is gone and must be cleared.
    if (zip_close(zip) != 0) {
      std::string why = zip_strerror(zip);
      throw std::runtime_error("cannot write " + path.string() + ": " + why);
    }
    zip = nullptr;
  }

 private:
  void place(const std::string& name, zip_source_t* source) {
    // On success the archive takes over the source; on failure it stays with the caller and has to
    // be freed. A name already in the archive fails here, as no overwrite flag is given.
    zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      throw std::runtime_error("cannot add " + name + " to " + path.string());
    }
    auto i = zip_uint64_t(index);
    bool stored = engine::bundle_format::storedUncompressed(name);
    zip_set_file_compression(zip, i, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(zip, i, kEntryTime, 0);
  }

  std::filesystem::path path;
  zip_t* zip = nullptr;
  std::vector<std::unique_ptr<std::string>> texts;
};

// Every file under the folder, as resource paths with extension, in byte order.
std::vector<std::string> assetsOf(const std::filesystem::path& root,
                                  const BundleArgument& argument) {
  std::filesystem::path folder =
      root / std::u8string(argument.folder.begin(), argument.folder.end());
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw std::runtime_error("bundle \"" + argument.name + "\": folder \"" + argument.folder +
                             "\" does not exist under " + root.string());
  }
  std::vector<std::string> paths;
  // A listing error ends the loop with ec set, so the check after it is what tells a broken
  // listing from a finished one.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    auto relative = std::filesystem::relative(it->path(), root).generic_u8string();
    paths.emplace_back(relative.begin(), relative.end());
  }
  if (ec) throw std::runtime_error("cannot list " + folder.string() + ": " + ec.message());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Takes the last path component up to its first dot: "Art/cat.big.png" gives "cat". With no slash,
// npos + 1 wraps to 0 and the whole string is used.
std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.rfind('/') + 1);
  return name.substr(0, name.find('.'));
}

// One bundle argument per bundle: a split one becomes its parts, each naming its assets.
struct Planned {
  BundleArgument argument;
  std::vector<std::string> assets;
};

// Expands split arguments and passes the others through. With name pics, a split of 2 and files
// 1.png to 5.png, the parts are pics_1_2, pics_3_4 and pics_5_5. Parts inherit the dependencies,
// but the unsplit name disappears, so other bundles have to depend on the parts' names.
std::vector<Planned> plan(const std::filesystem::path& root,
                          const std::vector<BundleArgument>& arguments) {
  std::vector<Planned> out;
  for (const auto& argument : arguments) {
    auto assets = assetsOf(root, argument);
    if (argument.split == 0) {
      out.push_back({argument, std::move(assets)});
      continue;
    }
    std::sort(assets.begin(), assets.end(), countingOrder);
    const auto count = static_cast<std::size_t>(argument.split);
    for (std::size_t first = 0; first < assets.size(); first += count) {
      Planned part{argument, {}};
      const std::size_t end = std::min(assets.size(), first + count);
      part.assets.assign(assets.begin() + std::ptrdiff_t(first),
                         assets.begin() + std::ptrdiff_t(end));
      part.argument.name =
          argument.name + "_" + stemOf(part.assets.front()) + "_" + stemOf(part.assets.back());
      part.argument.split = 0;
      if (!engine::AssetBundleManifest::isAcceptableBundleName(part.argument.name)) {
        throw std::runtime_error("\"" + part.argument.name + "\" cannot be a bundle's name");
      }
      out.push_back(std::move(part));
    }
  }
  return out;
}

// The shipped store: a copy of every file of the root that no bundle holds; nothing else.
void writeStore(const std::filesystem::path& root, const std::filesystem::path& store,
                const std::map<std::string, std::string>& bundled) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The store is emptied first and filled from the root: neither may lie inside the other.
  const fs::path source = fs::weakly_canonical(root, ec), target = fs::weakly_canonical(store, ec);
  // Compares whole path components, so /a/res2 is not within /a/res, while equal paths are within
  // each other.
  auto within = [](const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
  };
  if (ec || within(source, target) || within(target, source)) {
    throw std::runtime_error("the store " + store.string() + " and the resources " + root.string() +
                             " must be folders apart");
  }
  fs::remove_all(store, ec);
  if (ec) throw std::runtime_error("cannot empty " + store.string() + ": " + ec.message());
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    auto relative = fs::relative(it->path(), root).generic_u8string();
    // The keys match because assetsOf forms its paths the same way, relative to the root with '/'
    // separators.
    if (bundled.count(std::string(relative.begin(), relative.end()))) continue;
    const fs::path to = store / fs::path(relative);
    fs::create_directories(to.parent_path(), ec);
    if (!ec) fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + it->path().string() + ": " + ec.message());
  }
  if (ec) throw std::runtime_error("cannot list " + root.string() + ": " + ec.message());
}

void writeConfig(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  FILE* f = std::fopen(file.c_str(), "wb");
  // Closing is part of the test because buffered bytes may fail to reach the disk only then.
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
    throw std::runtime_error("cannot write the asset config " + file.string());
  }
}

}  // namespace

// For "pics*20=Art/pics/:common,ui" the result is name pics, split 20, folder Art/pics and
// dependencies common and ui. Dependency names only have to be non-empty here; build compares them
// with the planned bundles.
BundleArgument parseBundleArgument(const std::string& text) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) {
    throw std::runtime_error("\"" + text + "\" is not NAME[*COUNT]=FOLDER[:DEP[,DEP...]]");
  }
  BundleArgument argument;
  argument.name = text.substr(0, eq);
  if (auto star = argument.name.find('*'); star != std::string::npos) {
    const std::string count = argument.name.substr(star + 1);
    argument.name.resize(star);
    // Four digits at most keep std::stoi within int. Zero, an empty count and other characters all
    // end up as 0 and are rejected together.
    const bool digits =
        !count.empty() && count.size() <= 4 && std::all_of(count.begin(), count.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        });
    argument.split = digits ? std::stoi(count) : 0;
    if (argument.split <= 0) {
      throw std::runtime_error("\"" + text + "\": the count after \"*\" is not a number from 1");
    }
  }
  std::string rest = text.substr(eq + 1);
  auto colon = rest.find(':');
  argument.folder = rest.substr(0, colon);
  while (!argument.folder.empty() && argument.folder.back() == '/') argument.folder.pop_back();
  if (colon != std::string::npos) {
    std::string deps = rest.substr(colon + 1);
    std::size_t start = 0;
    // Using <= gives a trailing comma one more round: for "a," start becomes 2, the piece is empty
    // and the argument is rejected. A bare ":" fails the same way.
    while (start <= deps.size()) {
      auto comma = deps.find(',', start);
      std::string dep =
          deps.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (dep.empty()) throw std::runtime_error("\"" + text + "\" has an empty dependency");
      argument.dependencies.push_back(dep);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (!engine::AssetBundleManifest::isAcceptableBundleName(argument.name) ||
      argument.name == engine::bundle_format::kManifestBundle) {
    throw std::runtime_error("\"" + argument.name + "\" cannot be a bundle's name");
  }
  if (argument.folder.empty() || !engine::Resources::isAcceptablePath(argument.folder)) {
    throw std::runtime_error("\"" + argument.folder +
                             "\" is not a folder of the resource store (relative, no \"..\")");
  }
  return argument;
}

// Orders names as people count: p2 before p10. Digit runs are compared as text, by length and then
// digit by digit, so long numbers cannot overflow.
bool countingOrder(const std::string& a, const std::string& b) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Leading zeros do not count; then the longer run is the larger number.
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // For 007 against 10 the runs become 7 and 10, and the shorter is smaller. The strip loops
      // keep one digit, so 000 is compared as 0.
      const std::string_view x(a.data() + si, ei - si), y(b.data() + sj, ej - sj);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // At least one name has run out here, and the one with less left comes first. Names equal but
  // for leading zeros, such as a07 and a7, fall to plain string order, so only identical names
  // tie.
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;
}

// Walks the dependencies breadth first, returning one list per bundle in the input order. If a
// needs b and c, and b needs d, the list for a is b, c, d. Seeding seen with the bundle itself
// keeps it out of its own list, and skipping seen names ends cycles.
std::vector<std::vector<std::string>> allDependencies(const std::vector<BundleArgument>& bundles) {
  std::vector<std::vector<std::string>> out;
  for (const auto& b : bundles) {
    std::vector<std::string> all;
    std::set<std::string> seen{b.name};
    std::deque<std::string> queue(b.dependencies.begin(), b.dependencies.end());
    while (!queue.empty()) {
      std::string name = queue.front();
      queue.pop_front();
      if (!seen.insert(name).second) continue;
      all.push_back(name);
      for (const auto& other : bundles) {
        if (other.name == name)
          queue.insert(queue.end(), other.dependencies.begin(), other.dependencies.end());
      }
    }
    out.push_back(std::move(all));
  }
  return out;
}

void build(const BuildRequest& request) {
  const std::vector<Planned> planned = plan(request.resourceRoot, request.bundles);
  std::vector<BundleArgument> bundles;
  for (const auto& p : planned) bundles.push_back(p.argument);
  std::set<std::string> names;
  for (const auto& b : bundles) {
    if (!names.insert(b.name).second)
      throw std::runtime_error("bundle \"" + b.name + "\" is given twice");
  }
  // A separate pass after all names are gathered lets a bundle depend on one given later.
  for (const auto& b : bundles) {
    for (const auto& d : b.dependencies) {
      if (!names.count(d)) {
        throw std::runtime_error("bundle \"" + b.name + "\" depends on \"" + d +
                                 "\", which is not built here");
      }
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(request.outDir, ec);
  if (ec)
    throw std::runtime_error("cannot create " + request.outDir.string() + ": " + ec.message());

  // planned, bundles and deps share one index order, which the loop below relies on.
  auto deps = allDependencies(bundles);
  std::string config;
  std::map<std::string, std::string> owner;
  std::vector<engine::AssetBundleManifest::Bundle> manifest;
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    const auto& argument = bundles[i];
    engine::AssetBundle::Index index{argument.name, planned[i].assets, deps[i]};
    if (index.assets.empty())
      throw std::runtime_error("bundle \"" + argument.name + "\" has no assets");
    Archive zip(request.outDir / argument.name);
    zip.add(std::string(engine::bundle_format::kIndexEntry), engine::AssetBundle::indexJson(index));
    for (const auto& path : index.assets) {
      if (path == engine::bundle_format::kIndexEntry) {
        throw std::runtime_error("\"" + path + "\" is the name of a bundle's index");
      }
      // emplace leaves an existing entry alone, so it->second still names the first bundle that
      // claimed the path.
      if (auto [it, fresh] = owner.emplace(path, argument.name); !fresh) {
        throw std::runtime_error("\"" + path + "\" would be in bundles \"" + it->second +
                                 "\" and \"" + argument.name + "\"");
      }
      zip.addFile(path, request.resourceRoot / std::u8string(path.begin(), path.end()));
      config += path + "|" + argument.name + "\n";
    }
    zip.close();
    manifest.push_back({argument.name, deps[i]});
  }
  // The manifest is itself a bundle with one asset and no dependencies, written after the others
  // because its content is gathered in the loop above.
  std::string manifestName(engine::bundle_format::kManifestBundle);
  std::string manifestAsset(engine::bundle_format::kManifestAsset);
  Archive zip(request.outDir / manifestName);
  zip.add(std::string(engine::bundle_format::kIndexEntry),
          engine::AssetBundle::indexJson({manifestName, {manifestAsset}, {}}));
  zip.add(manifestAsset, engine::AssetBundleManifest::toJson(manifest));
  zip.close();
  // The store has to wait until owner is complete; with a partial map, bundled files would be
  // copied into it. An empty storeDir skips the step.
  if (!request.storeDir.empty()) writeStore(request.resourceRoot, request.storeDir, owner);
  writeConfig(request.configFile, config);
}

}  // namespace bundletool
