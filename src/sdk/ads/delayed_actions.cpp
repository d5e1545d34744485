/*
 * Keeps callbacks with their due times and calls them from run(), on the caller's thread.
 */
#include "sdk/ads/delayed_actions.h"

#include "engine/time.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace sdk::ads {

void DelayedActions::after(double seconds, std::function<void()> action) {
  pending_.push_back({time_.unscaledTime() + seconds, std::move(action)});
}

void DelayedActions::run() {
  const double now = time_.unscaledTime();
  // A stable split keeps both groups in scheduling order, which the stable sort below needs to
  // settle equal due times.
  auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [now](const Action& a) { return a.due > now; });
  std::vector<Action> due(std::make_move_iterator(firstDue),
                          std::make_move_iterator(pending_.end()));
  // Removed before any action runs, since an action may call after() and grow pending_.
  pending_.erase(firstDue, pending_.end());
  std::stable_sort(due.begin(), due.end(),
                   [](const Action& a, const Action& b) { return a.due < b.due; });
  // What these actions schedule waits in pending_ for the next run.
  for (Action& a : due) a.run();
}

}  // namespace sdk::ads
