#include "resources/bundle_dependencies.h"

#include <unordered_set>

namespace Game {

void AppendDependenciesDeep(const std::string& name, std::vector<std::string>& list,
                            const DependencyLookup& dependencies) {
  std::unordered_set<std::string> listed(list.begin(), list.end());
  // A bundle walked once is not walked again: all of its dependencies are listed by then, so
  // a second walk would add nothing.
  std::unordered_set<const std::vector<std::string>*> walked;
  // Each level of the walk is the range of the list its bundle appended.
  struct Level {
    std::size_t next, end;
  };
  std::vector<Level> stack;
  auto walk = [&](const std::string& bundle) {
    const std::vector<std::string>* depends = dependencies(bundle);
    if (!depends || !walked.insert(depends).second) return;
    const std::size_t first = list.size();
    for (const auto& d : *depends) {
      if (!listed.count(d)) list.push_back(d);
    }
    for (std::size_t i = first; i < list.size(); ++i) listed.insert(list[i]);
    if (list.size() > first) stack.push_back({first, list.size()});
  };
  walk(name);
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.end) {
      stack.pop_back();
      continue;
    }
    // A copy: walking it appends to the list, which may move the names.
    const std::string next = list[level.next++];
    walk(next);
  }
}

}  // namespace Game
