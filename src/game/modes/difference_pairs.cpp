/*
 * Turns "Right" objects into found ones and carries a find over to the other picture of the level.
 * A half is matched by climbing from the object to the nearest RandomDifferent and looking for the
 * same index in its other list. The "Right" tag is the shared state: marking takes it away, so
 * later searches for "Right" pass the object by.
 */
#include "game/modes/difference_pairs.h"

#include "game/modes/game_ct.h"

#include <functional>
#include <vector>

namespace modes {

namespace {

bool isSelfOrAncestor(const engine::GameObject* candidate, const engine::GameObject& found) {
  for (const engine::Transform* t = &found.transform(); t; t = t->parent()) {
    if (&t->gameObject() == candidate) return true;
  }
  return false;
}

// The other picture's half of the pair `found` belongs to, or nullptr.
engine::GameObject* partnerOf(const engine::GameObject& found) {
  for (const engine::Transform* t = &found.transform(); t; t = t->parent()) {
    const auto* level = t->gameObject().getComponent<RandomDifferent>();
    if (!level) continue;
    const auto& up = level->updifferentList;
    const auto& down = level->downdifferentList;
    // Stops at the shorter list, so an entry without a counterpart gives no partner.
    for (std::size_t i = 0; i < up.size() && i < down.size(); ++i) {
      if (isSelfOrAncestor(up[i].get(), found)) return down[i].get();
      if (isSelfOrAncestor(down[i].get(), found)) return up[i].get();
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void markFound(engine::GameObject& found) {
  found.setTag("Untagged");
  for (int i = 0; i < 2; ++i) {
    if (engine::Transform* mark = found.transform().child(i)) mark->gameObject().setActive(true);
  }
}

void markPartnerFound(const engine::GameObject& found) {
  engine::GameObject* partner = partnerOf(found);
  if (!partner) return;
  std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
    if (object.compareTag("Right")) markFound(object);
    for (int i = 0; i < object.transform().childCount(); ++i) {
      if (engine::Transform* child = object.transform().child(i)) visit(child->gameObject());
    }
  };
  visit(*partner);
}

int revealMissed(engine::GameObject& level) {
  std::vector<engine::GameObject*> missed;
  const auto collect = [&missed](auto& self, engine::GameObject& object) -> void {
    if (object.compareTag("Right")) missed.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i) {
      if (engine::Transform* child = object.transform().child(i)) self(self, child->gameObject());
    }
  };
  // Collecting comes before marking, so both halves of a pair are listed. With one "Right" object
  // in each half, the first entry marks both, the second is skipped for its lost tag, and the pair
  // adds 1 to the count, not 2.
  collect(collect, level);
  int shown = 0;
  for (engine::GameObject* object : missed) {
    if (!object->compareTag("Right")) continue;  // marked already as a partner
    markFound(*object);
    markPartnerFound(*object);
    ++shown;
  }
  return shown;
}

}  // namespace modes
