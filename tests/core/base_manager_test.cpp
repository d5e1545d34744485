/*
 * Checks that a manager is built lazily and once, and that its constructor can fetch a different
 * manager without deadlock or a second instance.
 */
#include "core/base_manager.h"

#include <gtest/gtest.h>

namespace {

class Inner : public BaseManager<Inner> {
 public:
  static inline int constructions = 0;
  Inner() { ++constructions; }
};

// Like the managers that reach other managers from their constructor.
class Outer : public BaseManager<Outer> {
 public:
  static inline int constructions = 0;
  Outer() : inner(Inner::GetInstance()) { ++constructions; }
  std::shared_ptr<Inner> inner;
};

TEST(BaseManager, ConstructsOnceOnFirstUseAndMayUseAnotherManagerWhileConstructing) {
  // The counters are static, so this holds only before the first GetInstance call in the process.
  EXPECT_EQ(Outer::constructions, 0);
  const auto outer = Outer::GetInstance();
  EXPECT_EQ(Outer::GetInstance(), outer);
  EXPECT_EQ(outer->inner, Inner::GetInstance());
  EXPECT_EQ(Outer::constructions, 1);
  EXPECT_EQ(Inner::constructions, 1);
}

}  // namespace
