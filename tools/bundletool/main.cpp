// bundletool: packs resource folders into asset bundles and shows what a bundle holds.

#include "bundle_build.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/asset_bundle_manifest.h"
#include "engine/file_io.h"
#include "engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <vector>

namespace {

// Holds literal braces in its JSON samples, so it must be printed as an argument to "{}"; used as
// the format string itself, fmt would take those braces for replacement fields.
constexpr const char* kUsage =
    "usage: bundletool build --out DIR [--root RESOURCES] [--store STORE] [--config FILE] "
    "NAME[*COUNT]=FOLDER[:DEP[,DEP...]]...\n"
    "       bundletool list FILE\n"
    "\n"
    "build   packs each resource-store FOLDER (under RESOURCES, the current folder by default)\n"
    "        into the bundle DIR/NAME, which depends on the bundles DEP; writes the manifest\n"
    "        bundle DIR/AssetBundles and the asset config (lines \"path.ext|bundle\") to FILE\n"
    "        (DIR/build_info_temp.txt by default). NAME*COUNT=FOLDER packs the folder into\n"
    "        bundles of COUNT assets each, in counting order (\"2\" before \"10\"), named\n"
    "        NAME_FIRST_LAST after their first and last file. --store writes STORE as the\n"
    "        resource store to ship: every file of RESOURCES that no bundle holds.\n"
    "list    prints a bundle as {\"name\", \"assets\", \"dependencies\"}, or the manifest\n"
    "        bundle as {\"bundles\": {name: [dependencies...]}}.\n";

// Returns the process exit code: 0 once the JSON is printed, 1 when the file can't be read or
// isn't a usable bundle.
int list(const std::string& file) {
  std::string error;
  auto bytes = engine::files::readAll(file, &error);
  if (!bytes) {
    fmt::print(stderr, "bundletool: {}\n", error);
    return 1;
  }
  auto bundle = engine::AssetBundle::fromBytes(std::move(*bytes), file);
  if (!bundle) return 1;  // the warning names the file and what is wrong
  // The ordered variant keeps keys in the order they are set; plain nlohmann::json would sort them
  // by name.
  nlohmann::ordered_json out;
  // The name stored inside the bundle decides, not the file name, so a renamed manifest file is
  // still listed as the manifest.
  if (bundle->name() == engine::bundle_format::kManifestBundle) {
    auto manifest =
        bundle->loadAsset<engine::AssetBundleManifest>(engine::bundle_format::kManifestAsset);
    if (!manifest) {
      fmt::print(stderr, "bundletool: {} holds no readable manifest\n", file);
      return 1;
    }
    // Set before the loop so that a manifest without bundles prints {} rather than null.
    out["bundles"] = nlohmann::ordered_json::object();
    for (const auto& b : manifest->bundles()) out["bundles"][b.name] = b.dependencies;
  } else {
    out["name"] = bundle->name();
    out["assets"] = bundle->index().assets;
    out["dependencies"] = bundle->index().dependencies;
  }
  fmt::print("{}\n", out.dump(2));
  return 0;
}

// Takes the arguments after "build". Options and bundle arguments may be mixed: a repeated option
// keeps its last value, while bundles add up in the order given. Bad input throws, and main turns
// that into exit code 1.
int build(const std::vector<std::string>& args) {
  bundletool::BuildRequest request;
  request.resourceRoot = ".";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--out" || a == "--root" || a == "--config" || a == "--store") {
      // Checked before ++i, which would otherwise step past the end. The value is taken as it
      // stands, so "--out --root" makes "--root" the output folder.
      if (i + 1 == args.size()) throw std::runtime_error(a + " needs a value");
      const std::string& value = args[++i];
      (a == "--out"     ? request.outDir
       : a == "--root"  ? request.resourceRoot
       : a == "--store" ? request.storeDir
                        : request.configFile) = value;
    } else if (a.starts_with("--")) {
      throw std::runtime_error("unknown option " + a);
    } else {
      request.bundles.push_back(bundletool::parseBundleArgument(a));
    }
  }
  if (request.outDir.empty()) throw std::runtime_error("--out DIR is missing");
  if (request.bundles.empty()) throw std::runtime_error("no bundle given");
  // Has to wait until the loop is done, since --out may come last. "--out dist" alone gives
  // dist/build_info_temp.txt.
  if (request.configFile.empty()) request.configFile = request.outDir / "build_info_temp.txt";
  bundletool::build(request);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is recognised only as the first argument. Asked for, it goes to stdout with code 0; an
  // empty command line gets the same text on stderr with code 2.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    fmt::print(args.empty() ? stderr : stdout, "{}", kUsage);
    return args.empty() ? 2 : 0;
  }
  try {
    // "list" with no file or with several falls through to the usage text and code 2, whereas a
    // bare "build" reaches build() and fails there with code 1.
    if (args[0] == "list" && args.size() == 2) return list(args[1]);
    if (args[0] == "build") return build({args.begin() + 1, args.end()});
    fmt::print(stderr, "{}", kUsage);
    return 2;
  } catch (const std::exception& e) {
    fmt::print(stderr, "bundletool: {}\n", e.what());
    return 1;
  }
}
