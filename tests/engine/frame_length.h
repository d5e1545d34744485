#pragma once
// Harness options for tests that need frames of a particular length.

#include "testing/harness.h"

namespace enginetest {

inline engine::testing::Harness::Options framesOf(float seconds) {
  engine::testing::Harness::Options options;
  options.frameDelta = seconds;
  return options;
}

}  // namespace enginetest
