/*
 * Gives fuzz targets two resources made on first use and kept for the whole process, a temporary
 * folder and an in-memory file; making either one also silences the log.
 */
#include "fuzz_support.h"

#include "engine/log.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

namespace {

struct Scratch {
  Scratch() {
    quiet();
    std::string pattern = (std::filesystem::temp_directory_path() / "picpuzzle-fuzz-XXXXXX");
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder = pattern;
  }
  ~Scratch() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

}  // namespace

void quiet() {
  engine::log::setStderrEnabled(false);
}

const std::filesystem::path& scratchFolder() {
  static Scratch scratch;
  return scratch.folder;
}

std::filesystem::path memoryFile(std::span<const std::uint8_t> bytes) {
  static const int fd = [] {
    quiet();
    int made = ::memfd_create("picpuzzle-fuzz", MFD_CLOEXEC);
    if (made < 0) {
      std::perror("memfd_create");
      std::abort();
    }
    return made;
  }();
  // Without this, a 3-byte input after a 10-byte one would keep 7 old bytes.
  if (::ftruncate(fd, 0) != 0) std::abort();
  std::size_t written = 0;
  while (written < bytes.size()) {
    // pwrite may store fewer bytes than asked, so the loop resumes at the count written.
    ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, off_t(written));
    if (n <= 0) std::abort();
    written += std::size_t(n);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace fuzz
