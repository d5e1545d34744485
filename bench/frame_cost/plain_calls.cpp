/*
 * Builds heap objects handed out only as base pointers, each with a tick that does nothing but
 * clobber memory.
 */
#include "plain_calls.h"

#include <benchmark/benchmark.h>

namespace {

struct Plain : PlainBase {
  void tick() override { benchmark::ClobberMemory(); }
};

}  // namespace

std::vector<std::unique_ptr<PlainBase>> makePlainObjects(int count) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Plain>());
  return items;
}
