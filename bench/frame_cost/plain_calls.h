#pragma once
// The baseline: plain objects called through a virtual function. They are made in their own
// file so the compiler cannot see their type at the call site and turn the calls into direct
// (or inlined) ones.

#include <memory>
#include <vector>

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void tick() = 0;
};

std::vector<std::unique_ptr<PlainBase>> makePlainObjects(int count);
