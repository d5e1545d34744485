/*
 * Gives file-reading fuzz targets one temporary folder, made on the first call and reused for
 * later inputs.
 */
#include "fuzz_support.h"

#include "engine/log.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace fuzz {

namespace {

struct Scratch {
  Scratch() {
    engine::log::setStderrEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "picpuzzle-fuzz-XXXXXX");
    // mkdtemp fills in the X's in place, so the pattern names the real folder only afterwards.
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    // With an error_code a failed removal cannot throw out of the destructor.
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

}  // namespace

const std::filesystem::path& scratchFolder() {
  static Scratch scratch;
  return scratch.folder;
}

std::filesystem::path writeScratchFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  auto path = scratchFolder() / name;
  // Truncation drops the previous input's tail: 3 bytes written over 10 leave 3.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
  return path;
}

}  // namespace fuzz
