#pragma once
// The walk that lists a bundle's dependencies, directly or through others, for the asset
// bundle manager: the bundle's new dependencies are appended together, then each of them is
// walked in turn before the next of its siblings (breadth first per bundle, depth first
// across). A name already listed is not walked again, so cycles end. Kept apart from the
// manager so that it can be checked on any manifest.

#include <functional>
#include <string>
#include <vector>

namespace Game {

// A bundle's own dependencies as the manifest gives them; nullptr for a bundle it does not
// list.
using DependencyLookup = std::function<const std::vector<std::string>*(const std::string&)>;

// Appends to `list` what `name` depends on. A name the manifest gives twice is taken twice
// (each is tested against the list as it was). Without recursion and in time linear in the
// names walked: chains of bundles can be long.
void AppendDependenciesDeep(const std::string& name, std::vector<std::string>& list,
                            const DependencyLookup& dependencies);

}  // namespace Game
