#pragma once
// A small game in a temporary folder: a resource store and a streaming-assets folder whose
// bundles bundletool builds, as the game's build does. Platform facts point at it while the
// fixture lives.

#include "run_command.h"
#include "testing/harness.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bundletest {

class BundleGame {
 public:
  BundleGame();
  ~BundleGame();
  BundleGame(const BundleGame&) = delete;
  BundleGame& operator=(const BundleGame&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path resources() const { return root_ / "res"; }
  std::filesystem::path streaming() const { return root_ / "streaming"; }
  std::filesystem::path bundleFolder() const { return streaming() / "AssetBundles"; }

  // A file of the resource store that the bundles are built from ("Sounds/a.txt").
  void write(const std::string& path, const std::string& bytes);
  // Moves a file of the resource store out of it, so only its bundle holds it.
  void removeFromStore(const std::string& path);
  // bundletool build with these NAME=FOLDER[:DEPS] arguments; the asset config goes into the
  // resource store. Fails the test when the tool fails.
  void buildBundles(const std::vector<std::string>& arguments);

  // An engine on this game's resource store (made on first use).
  engine::testing::Harness& harness();

 private:
  std::filesystem::path root_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

// A zip archive holding exactly these entries (names as given, even unsafe ones), stored or
// compressed by the given libzip method (ZIP_CM_STORE: 0).
std::vector<std::uint8_t> makeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                  int method = 0);
std::vector<std::uint8_t> readFile(const std::filesystem::path& file);

// Standard sample pictures and sounds as bytes.
std::string pngBytes(int width, int height);
// A 22050 Hz mono 16-bit WAV: silence, or noise that does not compress (see noiseSample).
std::string wavBytes(int frames, bool noise = false);
std::int16_t noiseSample(int frame);

}  // namespace bundletest
