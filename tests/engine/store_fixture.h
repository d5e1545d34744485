#pragma once
// A test harness with a resource store over a folder of its data folder, which the test
// fills with files first.

#include "engine/file_io.h"
#include "engine/resources.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace enginetest {

class StoreFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerTestTypes(); }
  void SetUp() override {
    root_ = h.dataDir() / "res";
    std::filesystem::create_directories(root_);
  }
  // A file of the store, by its UTF-8 path relative to the store's folder.
  void write(const std::string& relative, std::string_view content) {
    std::filesystem::path p = root_ / engine::files::pathFromUtf8(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  void write(const std::string& relative, std::span<const std::uint8_t> bytes) {
    write(relative, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  // Made on first use, so that it sees the files written before.
  engine::Resources& store() {
    if (!resources_) resources_ = std::make_unique<engine::Resources>(std::vector{root_});
    return *resources_;
  }
  // Finds what a template file refers to in the store.
  engine::AssetLookup lookup() {
    return
        [this](engine::AssetKind kind, std::string_view path) { return store().load(kind, path); };
  }
  engine::testing::Harness h;
  std::filesystem::path root_;
  std::unique_ptr<engine::Resources> resources_;
};

}  // namespace enginetest
