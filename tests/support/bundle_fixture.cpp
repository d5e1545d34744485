/*
 * Builds throwaway game folders, bundles and sample files for tests. A BundleGame owns one
 * temporary folder and points the platform's streaming path at it. Files are written to the
 * resource store, bundled by the external tool, and then seen by an engine that is made on first
 * use and told to rescan after later changes. The free functions make zip, PNG and WAV bytes to
 * put into such files.
 */
#include "bundle_fixture.h"

#include "engine/decoders.h"
#include "engine/platform.h"
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>

namespace bundletest {

BundleGame::BundleGame() {
  // The process id keeps test programs running side by side apart, and the counter does so for
  // several games within one program.
  static int counter = 0;
  root_ = std::filesystem::temp_directory_path() /
          ("picpuzzle-bundles-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A run that was killed may have left a folder under the same process id.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(resources());
  std::filesystem::create_directories(streaming());
  engine::platform::setStreamingAssetsPath(streaming());
}

BundleGame::~BundleGame() {
  // The engine must go first, while its folders and platform paths still hold; as a member it
  // would otherwise outlive this body.
  harness_.reset();
  engine::platform::setStreamingAssetsPath({});
  engine::platform::setApplicationDataPath({});
  engine::platform::setPlatformId(engine::PlatformId::LinuxDesktop);
  std::filesystem::remove_all(root_);
}

void BundleGame::write(const std::string& path, const std::string& bytes) {
  auto file = resources() / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void BundleGame::removeFromStore(const std::string& path) {
  std::filesystem::remove(resources() / path);
  // An engine made later scans the folder as it then is, so there is nothing to refresh without
  // one.
  if (harness_) harness_->engine().resources().rescan();
}

void BundleGame::buildBundles(const std::vector<std::string>& arguments) {
  // Single quotes keep spaces in paths and arguments intact, so none of them may contain a single
  // quote.
  std::string command = std::string(PICPUZZLE_BUNDLETOOL) + " build --root '" +
                        resources().string() + "' --out '" + bundleFolder().string() +
                        "' --config '" + (resources() / "Config/build_info_temp.txt").string() +
                        "'";
  for (const auto& s : arguments) command += " '" + s + "'";
  auto result = testsupport::runCommand(command + " 2>&1");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  if (harness_) harness_->engine().resources().rescan();
}

engine::testing::Harness& BundleGame::harness() {
  if (!harness_) {
    engine::testing::Harness::Options o;
    o.resourceRoots = {resources()};
    harness_ = std::make_unique<engine::testing::Harness>(o);
  }
  return *harness_;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> makeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                  int method) {
  auto file = std::filesystem::temp_directory_path() /
              ("picpuzzle-zip-" + std::to_string(::getpid()) + ".zip");
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it in zip_close, so `entries`
    // must stay alive until then.
    zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    auto index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_RAW);
    EXPECT_GE(index, 0) << name;
    zip_set_file_compression(zip, zip_uint64_t(index), method, 0);
  }
  EXPECT_EQ(zip_close(zip), 0);
  auto bytes = readFile(file);
  std::filesystem::remove(file);
  return bytes;
}

std::string pngBytes(int width, int height) {
  std::vector<std::uint8_t> rgba(std::size_t(width * height * 4), 0xff);
  std::string error;
  auto png = engine::encodePng(width, height, rgba, error);
  return {png->begin(), png->end()};
}

std::string wavBytes(int frames, bool noise) {
  auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
  };
  std::string data;
  data.reserve(std::size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) le(data, std::uint16_t(noise ? noiseSample(i) : 0), 2);
  std::string w = "RIFF";
  // The 36 counts what follows this field before the samples: 4 for "WAVE", 24 for the format
  // chunk and 8 for the data header. Ten frames are 20 bytes, giving 56.
  le(w, std::uint32_t(36 + data.size()), 4);
  w += "WAVEfmt ";
  le(w, 16, 4);
  le(w, 1, 2);      // PCM
  le(w, 1, 2);      // mono
  le(w, 22050, 4);  // rate
  le(w, 44100, 4);  // bytes per second
  le(w, 2, 2);
  le(w, 16, 2);
  w += "data";
  le(w, std::uint32_t(data.size()), 4);
  return w + data;
}

std::int16_t noiseSample(int frame) {
  // The unsigned product wraps at 32 bits, and 15 of its upper bits are shifted to the range
  // -16384 to 16383. Frame 0 gives -16384; frame 1 gives 0x9E37, masked to 7735, so -8649.
  return std::int16_t(((std::uint32_t(frame) * 2654435761u) >> 16) & 0x7fff) - 16384;
}

}  // namespace bundletest
