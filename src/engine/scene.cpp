/*
 * Owns the scene's object tree and moves components through creation, enabling, start, per-frame
 * hooks and destruction. Hierarchies are built detached, linked in by `place` and `attach`, then
 * woken by `updateActivation`, which compares each object's old and new active state and calls
 * hooks on a difference. Flags on every component record which hooks have run, so that each is
 * paired and not repeated. Creation order, handed out in `componentAdded`, sorts the start and
 * per-frame lists. Destruction marks a tree first, runs its hooks in `finishDestroys`, and may
 * free its memory over later frames.
 */
#include "engine/scene.h"

#include "engine/assets.h"
#include "engine/clone_builder.h"
#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/prepared_instance.h"
#include "engine/scheduler.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  // Everything goes: the per-frame lists need no upkeep on the way out.
  shuttingDown_ = true;
  // Preparations were made with a reference to this scene, so those still held elsewhere are told
  // that it is going before anything is torn down.
  for (auto& weak : preparing_) {
    if (auto p = weak.lock()) p->sceneGone();
  }
  // A root already queued for destruction had its whole tree marked at that time, so only the
  // others are marked here. Its hooks have not run yet, so `tearDown` is called for both.
  for (auto& root : roots_) {
    if (!root->destroyQueued_) markTreeDestroyed(*root);
    tearDown(*root);
  }
  // Frees the objects while the scene's other members still exist. Left to member destruction,
  // `roots_` would go only after the lists declared below it.
  roots_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
  return adopt(GameObject::createDetached(this, std::move(name)), parent);
}

// The reference is taken before the pointer is moved; ownership passes to the tree, but the object
// stays at the same address.
GameObject& Scene::adopt(std::unique_ptr<GameObject> root, Transform* parent) {
  GameObject& ref = *root;
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(root));
  adopt(std::move(one), parent);
  return ref;
}

// Works in two passes: the first registers and links every hierarchy with activation held back,
// the second runs the hooks. Waking each root as it is attached would let the first root's hooks
// run before the later roots are in the tree.
void Scene::adopt(std::vector<std::unique_ptr<GameObject>> roots, Transform* parent) {
  std::vector<GameObject*> placed;
  for (auto& root : roots) {
    placed.push_back(root.get());
    place(*root);
    attach(std::move(root), parent, -1, false);
  }
  bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
  for (GameObject* go : placed) updateActivation(*go, parentActive);
}

// Registers parents before children, so creation order follows the hierarchy: in a fresh scene, an
// object with two components and a child with one get orders 0, 1 and 2.
void Scene::place(GameObject& object) {
  object.placed_ = true;
  object.scene_ = this;
  for (auto& c : object.components_) componentAdded(*c);
  for (auto& child : object.transform_.children_) place(*child);
}

// Takes ownership and links the object under its new parent. A negative index, or one past the
// end, appends; with three siblings, index 3 also ends up last. Callers that pass `activate` as
// false must run `updateActivation` themselves.
void Scene::attach(std::unique_ptr<GameObject> object, Transform* parent, int index,
                   bool activate) {
  ++hierarchyVersion_;
  GameObject& go = *object;
  go.transform_.parent_ = parent;
  go.transform_.touch();
  auto& list = parent ? parent->children_ : roots_;
  if (index < 0 || index > static_cast<int>(list.size())) {
    list.push_back(std::move(object));
  } else {
    list.insert(list.begin() + index, std::move(object));
  }
  if (activate) updateActivation(go, parent ? parent->gameObject().activeInHierarchy() : true);
}

// Hands ownership to the caller, so dropping the result deletes the whole tree. Returns null, with
// the parent link untouched, if the object is not in its expected list. Activation is not changed
// and no hooks run here.
std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
  ++hierarchyVersion_;
  Transform* parent = object.transform_.parent_;
  auto& list = parent ? parent->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return nullptr;
  auto owned = std::move(*it);
  list.erase(it);
  object.transform_.parent_ = nullptr;
  object.transform_.touch();
  return owned;
}

// Registers a component once; a repeated call keeps its first order number. On an object that is
// not yet active it only gets its number, and `updateActivation` brings it alive later.
void Scene::componentAdded(Component& c) {
  ++hierarchyVersion_;
  if (c.registered_) return;
  c.registered_ = true;
  c.order_ = nextOrder_++;
  if (c.owner_->activeInHierarchy_) bringAlive(c);
}

// Logs a standard exception and returns normally, so a failing hook does not cut short the walk
// over the other components. The caller's flags stay set, so the hook is not tried again.
void Scene::callHook(Component& c, void (Component::*hook)(), const char* hookName) {
  try {
    (c.*hook)();
  } catch (const std::exception& e) {
    log::errorf("{}.{} on \"{}\" failed: {}", c.typeInfo().name(), hookName, c.name(), e.what());
  }
}

// Runs `onCreate` once, even for a disabled component on an active object, and `onEnable` once per
// enabled period. Each flag is set before its hook, so a hook that leads back here does not run
// twice.
void Scene::bringAlive(Component& c) {
  if (c.destroyQueued_) return;
  if (!c.created_) {
    c.created_ = true;
    callHook(c, &Component::onCreate, "onCreate");
  }
  // Everything is tested again because `onCreate` may have disabled or destroyed the component,
  // deactivated its object, or already caused it to be enabled.
  if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy_ && !c.destroyQueued_) {
    c.enableCalled_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      // Sorting is needed only when a component queues behind a younger one: after order 7, an
      // arriving order 3 sets the flag, while an arriving order 8 does not.
      startsOutOfOrder_ = startsOutOfOrder_ || c.order_ < latestQueuedStart_;
      latestQueuedStart_ = std::max(latestQueuedStart_, c.order_);
      awaitingStart_.push_back(&c);
    }
    // Listed before the hook runs, so code called from `onEnable` already finds this camera or
    // collider in the live list.
    trackLive(c, true);
    callHook(c, &Component::onEnable, "onEnable");
  }
}

// Used when the object goes inactive. Routines are stopped even for a component that was disabled
// and so gets no `onDisable`; `enabledChanged` leaves them running.
void Scene::putToSleep(Component& c) {
  engine_.scheduler().stopAll(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    trackLive(c, false);
    callHook(c, &Component::onDisable, "onDisable");
  }
}

namespace {

// Makes list membership match `listed`; asking twice changes nothing. Removal fills the gap with
// the last entry, so order is not kept: taking A out of A, B, C leaves C, B.
template <typename T>
void keepListed(std::vector<T*>& list, T& item, bool listed) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (listed && it == list.end()) list.push_back(&item);
  if (!listed && it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

// Sibling indices from the top level down to `go`.
void hierarchyPath(const GameObject& go, std::vector<int>& path) {
  path.clear();
  for (const Transform* t = &go.transform(); t; t = t->parent()) path.push_back(t->siblingIndex());
  std::reverse(path.begin(), path.end());
}

}  // namespace

// The match is on the exact type, so a component of a class derived from `Camera` or `BoxCollider`
// is not listed here.
void Scene::trackLive(Component& c, bool live) {
  // By exact type: a cast per component brought alive would cost every component.
  if (&c.typeInfo() == &Camera::staticType()) {
    keepListed(liveCameras_, static_cast<Camera&>(c), live);
  } else if (&c.typeInfo() == &BoxCollider::staticType()) {
    keepListed(liveColliders_, static_cast<BoxCollider&>(c), live);
  }
}

bool Scene::isDestroyed(const Component& c) {
  return c.destroyQueued_ || c.owner_->destroyQueued_;
}

// A strict order, as sorting needs: a component does not come before itself. On one object the
// component list decides. Across objects the sibling paths are compared number by number, so 0,2
// comes before 0,2,1, which comes before 1.
bool Scene::comesBefore(const Component& a, const Component& b) const {
  const GameObject& ga = a.gameObject();
  const GameObject& gb = b.gameObject();
  if (&ga == &gb) {
    for (const auto& c : ga.components_) {
      if (c.get() == &a) return &a != &b;
      if (c.get() == &b) return false;
    }
    return false;
  }
  std::vector<int> pa, pb;
  hierarchyPath(ga, pa);
  hierarchyPath(gb, pb);
  // An object comes before its descendants (a shorter path that is the other's start).
  return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

// An object not yet placed is left alone; its active state is worked out when it is adopted.
void Scene::activationChanged(GameObject& object) {
  Transform* p = object.transform_.parent_;
  if (!object.placed_) return;
  updateActivation(object, p ? p->gameObject().activeInHierarchy_ : true);
}

// The new state is stored before any hook runs, so hooks see it. The walk goes on into the
// children even when this object did not change, because a child's own state may still need
// working out.
void Scene::updateActivation(GameObject& go, bool parentActive) {
  bool now = go.activeSelf_ && parentActive && !go.destroyQueued_;
  bool was = go.activeInHierarchy_;
  go.activeInHierarchy_ = now;
  if (now != was) {
    ++hierarchyVersion_;
    // Hooks may add or remove components; walk a snapshot.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      // An earlier component's hook may have deactivated the object again, in which case the
      // remaining ones must not be woken.
      if (now && go.activeInHierarchy_) bringAlive(*c);
      if (!now) putToSleep(*c);
      refreshTicking(*c);
    }
  }
  // A hook above may have changed the object's own state again; children follow what holds.
  bool childParent = go.activeInHierarchy_;
  // Indexed, with the size read on each pass, because hooks run by the recursion may add children
  // and reallocate the vector.
  for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
    updateActivation(*go.transform_.children_[i], childParent);
  }
}

// Ticking is updated first, so a disabled component has left the per-frame lists before its
// `onDisable` runs. On an inactive object no hook runs; the flag takes effect when the object is
// activated.
void Scene::enabledChanged(Component& c) {
  ++hierarchyVersion_;
  refreshTicking(c);
  if (!c.owner_->activeInHierarchy_ || !c.registered_) return;
  if (c.enabled_) {
    bringAlive(c);
  } else if (c.enableCalled_) {
    c.enableCalled_ = false;
    trackLive(c, false);
    callHook(c, &Component::onDisable, "onDisable");
  }
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
  CloneBuilder builder(*this, original);
  builder.finish();
  return placeClone(builder.takeRoot(), original, parent, worldPositionStays);
}

GameObject& Scene::instantiate(const Template& asset, Transform* parent, bool worldPositionStays) {
  return instantiate(asset.root(), parent, worldPositionStays);
}

// The scene keeps only a weak entry, so the caller's handle decides how long the preparation
// lives.
std::shared_ptr<PreparedInstance> Scene::prepare(std::shared_ptr<const Template> asset) {
  std::shared_ptr<PreparedInstance> made(new PreparedInstance(*this, std::move(asset)));
  preparing_.push_back(made);
  return made;
}

// Shares one frame's budget among the preparations in the order of asking. With the budget used up
// the loop still goes on, to drop entries that are finished, activated or no longer held.
void Scene::advancePreparations() {
  std::size_t left = preparationBudget;
  for (auto& weak : preparing_) {
    auto p = weak.lock();
    if (!p || p->activated() || p->isDone()) {
      weak.reset();
      continue;
    }
    if (left == 0) continue;
    const std::size_t spent = p->advance(left, left == preparationBudget);
    // Clamped because the counter is unsigned: with 10 left and 14 reported spent, it ends at 0
    // instead of wrapping to a huge number.
    left -= std::min(spent, left);
  }
  std::erase_if(preparing_, [](const auto& weak) { return weak.expired(); });
}

// The name is set before `adopt`, so the clone's first hooks see it. The world pose is read before
// `adopt` too, because those hooks may move the original. With `worldPositionStays`, position and
// rotation are put back after the hooks have run; scale is not adjusted.
GameObject& Scene::placeClone(std::unique_ptr<GameObject> root, const GameObject& original,
                              Transform* parent, bool worldPositionStays) {
  root->name_ = original.name_ + "(Clone)";
  Vec3 worldPos = original.transform_.position();
  Quat worldRot = original.transform_.rotation();
  GameObject& placed = adopt(std::move(root), parent);
  if (worldPositionStays) {
    placed.transform_.setPosition(worldPos);
    placed.transform_.setRotation(worldRot);
  }
  return placed;
}

// Builds the copy detached and writes its members directly, so no hooks or activation run. The
// object, its transform and each component go into `map`, which lets references to the originals
// be redirected to the copies. Components no longer alive are skipped, and `persistent_` is not
// copied here.
std::unique_ptr<GameObject> Scene::copyObject(
    const GameObject& original, CloneMap& map,
    std::vector<std::pair<const Component*, Component*>>& copied) {
  auto copy = GameObject::createDetached(this, original.name_);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->hiddenInHierarchy_ = original.hiddenInHierarchy_;
  copy->transform_.localPosition_ = original.transform_.localPosition_;
  copy->transform_.localRotation_ = original.transform_.localRotation_;
  copy->transform_.localScale_ = original.transform_.localScale_;
  copy->transform_.touch();
  map.add(&original, copy.get());
  map.add(&original.transform_, &copy->transform_);
  copy->components_.reserve(original.components_.size());
  for (auto& c : original.components_) {
    if (!c->alive()) continue;
    auto made = c->typeInfo().create();
    made->owner_ = copy.get();
    made->enabled_ = c->enabled_;
    map.add(c.get(), made.get());
    copied.emplace_back(c.get(), made.get());
    copy->components_.push_back(std::move(made));
  }
  return copy;
}

// Runs no hooks; it only marks the tree and takes its components off the per-frame lists. The flag
// must be set before `refreshTicking`, which reads it to decide that the component stops ticking.
void Scene::markTreeDestroyed(GameObject& object) {
  object.destroyQueued_ = true;
  object.markDestroyed();
  for (auto& c : object.components_) {
    c->destroyQueued_ = true;
    refreshTicking(*c);
    c->markDestroyed();
  }
  for (auto& child : object.transform_.children_) markTreeDestroyed(*child);
}

// An object already marked is not queued again, so destroying a parent and then its child queues
// only the parent. Child first and then parent queues both, and `finishDestroys` copes with that.
void Scene::destroy(GameObject& object) {
  ++hierarchyVersion_;
  if (object.destroyQueued_) return;
  markTreeDestroyed(object);
  destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
  ++hierarchyVersion_;
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  refreshTicking(component);
  component.markDestroyed();
  componentDestroyQueue_.push_back(&component);
}

// Stops routines, then runs `onDisable` and `onDestroy`, each only if its counterpart ran. The
// flags are cleared before the hooks, so a second teardown calls neither again.
void Scene::tearDown(Component& c) {
  ++hierarchyVersion_;
  engine_.scheduler().forget(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    trackLive(c, false);
    callHook(c, &Component::onDisable, "onDisable");
  }
  if (c.created_) {
    c.created_ = false;
    callHook(c, &Component::onDestroy, "onDestroy");
  }
  if (!shuttingDown_) {
    c.destroyQueued_ = true;
    refreshTicking(c);
    if (c.startQueued_) {
      c.startQueued_ = false;
      auto it = std::find(awaitingStart_.begin(), awaitingStart_.end(), &c);
      // Set to null rather than erased, because `runStarts` may be walking this list by index and
      // an erase would shift the entries it has yet to reach.
      if (it != awaitingStart_.end()) *it = nullptr;
      listsNeedCompaction_ = true;
    }
  }
}

// The object is made inactive first, so a component enabled from one of these hooks is not brought
// alive again. A parent's hooks run before its children's.
void Scene::tearDown(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (auto& c : object.components_) tearDown(*c);
  for (auto& child : object.transform_.children_) tearDown(*child);
}

// Objects and components share one set of plain addresses, so a single collection can be checked
// against both destroy queues.
void Scene::collectTree(GameObject& go, std::unordered_set<const void*>& out) {
  out.insert(&go);
  for (auto& c : go.components_) out.insert(c.get());
  for (auto& child : go.transform_.children_) collectTree(*child, out);
}

void Scene::destroyNow(GameObject& object) {
  destroyNow(object, false);
}

// Order matters: mark, run the hooks, clear queue entries, and only then unlink. The hooks thus
// still see the object under its parent, and no queue keeps a pointer into memory about to be
// freed.
void Scene::destroyNow(GameObject& object, bool releaseLater) {
  if (!object.destroyQueued_) markTreeDestroyed(object);
  tearDown(object);
  // Drop every queued entry that lives inside the tree before the memory goes (with nothing
  // queued there is nothing to look for).
  if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::unordered_set<const void*> inside;
    collectTree(object, inside);
    for (auto& g : destroyQueue_) {
      if (g && inside.count(g)) g = nullptr;
    }
    for (auto& c : componentDestroyQueue_) {
      if (c && inside.count(c)) c = nullptr;
    }
  }
  // An object that was never placed is only torn down; whoever holds it still owns the memory.
  if (object.placed_) {
    auto owned = detach(object);
    if (releaseLater && owned) release(std::move(owned));
    // Otherwise the owner deletes the tree here.
  }
}

// Stops as soon as the count runs out, so a huge tree costs no more than `left` steps. Three
// objects with `left` at 3 fit and leave 0; with `left` at 2 the third one fails.
bool Scene::treeFits(const GameObject& go, std::size_t& left) {
  // The tree is destroyed: its objects are walked as owned, not as handles.
  if (left == 0) return false;
  --left;
  for (const auto& child : go.transform_.children_) {
    if (!treeFits(*child, left)) return false;
  }
  return true;
}

// On the early return the parameter itself frees the tree. With a budget of 96 and nothing
// waiting, 96 objects go at once and 97 are queued. If trees are already waiting, even a small one
// joins them.
void Scene::release(std::unique_ptr<GameObject> tree) {
  std::size_t left = releaseBudget;
  if (releasing_.empty() && treeFits(*tree, left)) return;
  releasing_.push_back(std::move(tree));
}

// Uses the vector as a stack, moving the last child out on top until a leaf is reached. A root
// with children A and B frees B, then A, then the root, spending 3. Only freeing counts against
// the budget, and each object is childless by then, so its deletion cannot cascade.
void Scene::releaseSome() {
  std::size_t left = releaseBudget;
  while (left > 0 && !releasing_.empty()) {
    auto& children = releasing_.back()->transform_.children_;
    if (!children.empty()) {
      auto child = std::move(children.back());
      children.pop_back();
      releasing_.push_back(std::move(child));
      continue;
    }
    releasing_.pop_back();
    --left;
  }
}

std::size_t Scene::objectsAwaitingRelease() const {
  std::size_t count = 0;
  for (const auto& tree : releasing_) {
    // Started at the largest value, `treeFits` serves as a counter: the amount it takes off is the
    // number of objects in the tree.
    std::size_t left = static_cast<std::size_t>(-1);
    treeFits(*tree, left);
    count += static_cast<std::size_t>(-1) - left;
  }
  return count;
}

// The queue entry is cleared before the hooks run, so `finishDestroys` does not meet the freed
// component later. The final erase frees it, and the reference is invalid from then on.
void Scene::destroyNow(Component& component) {
  if (!component.destroyQueued_) {
    component.destroyQueued_ = true;
    component.markDestroyed();
  }
  for (auto& c : componentDestroyQueue_) {
    if (c == &component) c = nullptr;
  }
  tearDown(component);
  auto& list = component.owner_->components_;
  std::erase_if(list, [&](auto& p) { return p.get() == &component; });
}

void Scene::finishDestroys() {
  // Destruction hooks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is swapped out first, so components destroyed by hooks land in a fresh queue for
    // the next round instead of growing the vector being walked.
    auto comps = std::exchange(componentDestroyQueue_, {});
    for (Component* c : comps) {
      if (c) destroyNow(*c);
    }
    auto objects = std::exchange(destroyQueue_, {});
    for (std::size_t i = 0; i < objects.size(); ++i) {
      GameObject* go = objects[i];
      if (!go) continue;
      // A later entry inside this tree goes with it.
      if (i + 1 < objects.size()) {
        std::unordered_set<const void*> inside;
        collectTree(*go, inside);
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
          if (objects[j] && inside.count(objects[j])) objects[j] = nullptr;
        }
      }
      destroyNow(*go, true);
    }
  }
  // Departed components were only nulled, so that index loops kept their place; the gaps are
  // closed here in one pass.
  if (listsNeedCompaction_) {
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &guiList_, &awaitingStart_}) {
      std::erase(*list, nullptr);
    }
    listsNeedCompaction_ = false;
  }
}

// Persistent objects are moved out first, then the remaining roots are destroyed with their hooks,
// and only after that do the new roots come in.
void Scene::replaceNonPersistent(std::vector<std::unique_ptr<GameObject>> roots) {
  std::vector<GameObject*> rescued;
  // Does not look below a persistent object, since its subtree moves with it. Matches are only
  // collected here, because reparenting changes the lists being walked.
  std::function<void(GameObject&)> findPersistent = [&](GameObject& go) {
    for (auto& child : go.transform_.children_) {
      if (child->destroyQueued_) continue;
      if (child->persistent_) {
        rescued.push_back(child.get());
      } else {
        findPersistent(*child);
      }
    }
  };
  for (auto& root : roots_) {
    if (!root->persistent_ && !root->destroyQueued_) findPersistent(*root);
  }
  for (GameObject* go : rescued) go->transform_.setParent(nullptr, true);

  std::vector<GameObject*> leaving;
  // Gathered after the rescue, so the moved objects, now persistent roots, are passed over.
  for (auto& root : roots_) {
    if (!root->persistent_) leaving.push_back(root.get());
  }
  for (GameObject* go : leaving) destroy(*go);
  finishDestroys();
  adopt(std::move(roots));
}

void Scene::runStarts() {
  // The list holds only components waiting to start, each once; components enabled in the
  // same frame start in creation order.
  if (startsOutOfOrder_) {
    // Nulls have to go before the sort, whose comparison dereferences every entry.
    std::erase(awaitingStart_, nullptr);
    std::stable_sort(awaitingStart_.begin(), awaitingStart_.end(),
                     [](Component* a, Component* b) { return a->order_ < b->order_; });
    startsOutOfOrder_ = false;
  }
  // The count is fixed up front: components queued by an `onStart` hook are appended behind it and
  // wait for the next call.
  std::size_t count = awaitingStart_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = awaitingStart_[i];
    if (!c) continue;
    awaitingStart_[i] = nullptr;
    listsNeedCompaction_ = true;
    c->startQueued_ = false;
    // One disabled (or deactivated) since joins the list again when it is enabled.
    if (c->started_ || !c->created_ || !c->isActiveAndEnabled() || c->destroyQueued_) continue;
    // Marked as started and ticking before the hook, so a throwing `onStart` is not repeated and
    // the component joins the next per-frame list run.
    c->started_ = true;
    refreshTicking(*c);
    callHook(*c, &Component::onStart, "onStart");
  }
}

// Works the ticking state out afresh from the flags and acts only on a change, so it can be called
// after any of them moves. Components without a per-frame hook never enter the lists.
void Scene::refreshTicking(Component& c) {
  bool ticking = c.started_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyQueued_;
  if (ticking == c.ticking_) return;
  c.ticking_ = ticking;
  if (shuttingDown_) return;
  const auto& hooks = c.typeInfo().hooks();
  if (!hooks.fixedStep && !hooks.update && !hooks.lateUpdate && !hooks.gui) return;
  if (ticking) {
    joining_.push_back(&c);
    return;
  }
  // `joining_` can be erased from directly because no hook runs while it is walked. The per-frame
  // lists may be in the middle of a run, so their entries are nulled instead.
  std::erase(joining_, &c);
  for (auto* list : {&fixedList_, &updateList_, &lateList_, &guiList_}) {
    auto it = std::find(list->begin(), list->end(), &c);
    if (it != list->end()) *it = nullptr;
  }
  listsNeedCompaction_ = true;
}

// Merges by creation order: a list holding orders 1, 4, 9 with newcomers 6 and 2 becomes 1, 2, 4,
// 6, 9. Nulls are removed first because the comparison dereferences its entries, and this happens
// before the index loop in `runList` begins.
void Scene::admitJoining() {
  if (joining_.empty()) return;
  // The lists hold ticking components only, in creation order; newcomers are merged in.
  std::sort(joining_.begin(), joining_.end(),
            [](Component* a, Component* b) { return a->order_ < b->order_; });
  auto merge = [&](std::vector<Component*>& list, bool TypeInfo::Hooks::*has) {
    std::vector<Component*> adds;
    for (Component* c : joining_) {
      if (c->typeInfo().hooks().*has) adds.push_back(c);
    }
    if (adds.empty()) return;
    std::erase(list, nullptr);
    std::vector<Component*> merged;
    merged.reserve(list.size() + adds.size());
    std::merge(list.begin(), list.end(), adds.begin(), adds.end(), std::back_inserter(merged),
               [](Component* a, Component* b) { return a->order_ < b->order_; });
    list.swap(merged);
  };
  merge(fixedList_, &TypeInfo::Hooks::fixedStep);
  merge(updateList_, &TypeInfo::Hooks::update);
  merge(lateList_, &TypeInfo::Hooks::lateUpdate);
  merge(guiList_, &TypeInfo::Hooks::gui);
  joining_.clear();
}

// Newcomers are admitted only before the loop, so a component that starts ticking during a run
// waits in `joining_` for the next one. One that stops ticking is nulled and skipped if its turn
// has not come.
template <void (Component::*Hook)()>
void Scene::runList(std::vector<Component*>& list, const char* hookName) {
  admitJoining();
  std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      (c->*Hook)();
    } catch (const std::exception& e) {
      log::errorf("{}.{} on \"{}\" failed: {}", c->typeInfo().name(), hookName, c->name(),
                  e.what());
    }
  }
}

void Scene::runFixedSteps() {
  runList<&Component::onFixedStep>(fixedList_, "onFixedStep");
}
void Scene::runUpdates() {
  runList<&Component::onUpdate>(updateList_, "onUpdate");
}
void Scene::runLateUpdates() {
  runList<&Component::onLateUpdate>(lateList_, "onLateUpdate");
}
void Scene::runGui() {
  runList<&Component::onGui>(guiList_, "onGui");
}

void Scene::sendApplicationPause(bool paused) {
  std::vector<Component*> hearing;
  // Listeners are gathered before any hook is called, so hooks cannot disturb the walk. It yields
  // hierarchy order, hence the sort by creation order that follows.
  forEachActive([&](GameObject& go) {
    for (auto& c : go.components_) {
      if (c->created_ && c->enableCalled_ && !c->destroyQueued_ &&
          c->typeInfo().hooks().applicationPause) {
        hearing.push_back(c.get());
      }
    }
  });
  std::sort(hearing.begin(), hearing.end(),
            [](Component* a, Component* b) { return a->order_ < b->order_; });
  // A hook may destroy or deactivate others: each is asked for again before it hears.
  std::vector<Ref<Component>> refs(hearing.begin(), hearing.end());
  for (auto& ref : refs) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->destroyQueued_) continue;
    try {
      c->onApplicationPause(paused);
    } catch (const std::exception& e) {
      log::errorf("{}.onApplicationPause on \"{}\" failed: {}", c->typeInfo().name(), c->name(),
                  e.what());
    }
  }
}

// Visits a parent before its children and skips everything below an inactive object. The size is
// read on each pass, so a child appended during the visit is reached as well.
void Scene::forEachActive(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& go) {
    if (!go.activeInHierarchy_ || go.destroyQueued_) return;
    visit(go);
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
      walk(*go.transform_.children_[i]);
    }
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

// With a path, only top-level objects can match the first part: "Canvas/Panel/Ok" looks for a root
// "Canvas" and asks its transform for "Panel/Ok". If that fails, the next root of the same name is
// tried.
GameObject* Scene::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& root : roots_) {
      if (root->activeInHierarchy_ && !root->destroyQueued_ && root->name_ == first) {
        Transform* t = root->transform_.find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  // Returning true unwinds the whole recursion, so the first match in depth-first order wins.
  std::function<bool(GameObject&)> walk = [&](GameObject& go) {
    if (!go.activeInHierarchy_ || go.destroyQueued_) return false;
    if (go.name_ == nameOrPath) {
      found = &go;
      return true;
    }
    for (auto& child : go.transform_.children_) {
      if (walk(*child)) return true;
    }
    return false;
  };
  for (auto& root : roots_) {
    if (walk(*root)) break;
  }
  return found;
}

}  // namespace engine
