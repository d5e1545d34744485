#include "backends/sdl/stderr_capture.h"

#include "engine/log.h"

#include <unistd.h>

#include <cstdio>

namespace engine::sdl {

namespace {

// Larger output is cut: the capture is for a few lines of noise.
constexpr std::size_t kMaxCaught = 64 * 1024;

}  // namespace

StderrCapture::StderrCapture() {
  std::FILE* file = std::tmpfile();
  if (!file) return;
  caught_ = dup(fileno(file));
  std::fclose(file);  // the duplicate keeps the (already unlinked) file open
  if (caught_ < 0) return;
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(caught_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(caught_);
    saved_ = caught_ = -1;
    return;
  }
  // The engine's own lines still reach the terminal.
  log::setTerminalDescriptor(saved_);
}

StderrCapture::~StderrCapture() {
  finish();
}

std::string StderrCapture::finish() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  log::setTerminalDescriptor(-1);
  close(saved_);
  saved_ = -1;
  std::string text;
  if (lseek(caught_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t n; text.size() < kMaxCaught && (n = read(caught_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(caught_);
  caught_ = -1;
  return text;
}

}  // namespace engine::sdl
