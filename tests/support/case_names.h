#pragma once
// Parameterised cases print as their name, which ctest then shows in place of the case index.

#include <ostream>

namespace enginetest {

struct NamedCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }
};

}  // namespace enginetest
