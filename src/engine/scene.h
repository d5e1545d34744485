#pragma once
// The scene: owner of every live scene object and component, and the keeper of their
// lifecycle (creation, enabling, first frame, per-frame hooks and destruction).

#include "engine/fwd.h"
#include "engine/game_object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // A new, active, empty object at the top level or under `parent`.
  GameObject& createObject(std::string name, Transform* parent = nullptr);

  // A copy of `original` (a live object or a template's root), with its hierarchy, components
  // and their field values; references inside the copy point into the copy. Named
  // original's name + "(Clone)". Placed under `parent` (or at the top level); with
  // worldPositionStays false the original's local position, rotation and scale are kept
  // relative to the new parent.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject& instantiate(const Template& asset, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  // The same copy built ahead (prepared_instance.h): the scene builds it at the end of every
  // frame, preparationBudget pieces per frame shared by the preparations in the order they
  // were asked for, until it is activated or its last handle is dropped.
  std::shared_ptr<PreparedInstance> prepare(std::shared_ptr<const Template> asset);
  // Objects, components and components' field values built per frame for preparations.
  std::size_t preparationBudget = 64;

  // Objects (with their components) freed per frame from trees destroyed at the end of a
  // frame: their hooks run and their handles read absent at once, but a tree bigger than this
  // gives its memory back over the following frames, a leaf at a time, so no frame frees a
  // whole level. A smaller tree, while no other waits, goes at once.
  std::size_t releaseBudget = 96;
  // Objects of destroyed trees still waiting to be freed.
  std::size_t objectsAwaitingRelease() const;

  // Destroyed at the end of this frame; from now on every handle to it reads as absent.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Destroyed at once.
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // The first active object with this name, depth first over the top-level objects in order;
  // a name with '/' is a path from a top-level object ("Canvas/Panel").
  GameObject* find(std::string_view nameOrPath) const;
  // Components of type T on active objects, depth first over the hierarchy in sibling order,
  // components in their order on each object.
  template <typename T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    forEachActive([&](GameObject& go) {
      for (T* c : go.getComponents<T>()) out.push_back(c);
    });
    return out;
  }
  template <typename T>
  T* findComponent() const {
    auto all = findComponents<T>();
    return all.empty() ? nullptr : all.front();
  }
  void forEachActive(const std::function<void(GameObject&)>& visit) const;

  // Moves on whenever what is live in the hierarchy may have changed: an object placed,
  // moved to another parent or place among its siblings, activated, deactivated or destroyed,
  // a component added, enabled, disabled or destroyed. What is worked out from the hierarchy
  // (the UI's drawing order) is kept until it moves on.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // Places a detached hierarchy (GameObject::createDetached) under `parent` or at the top
  // level, and brings its active objects alive in hierarchy order.
  GameObject& adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr);
  // The same for several hierarchies: all are placed before any comes alive, so creation
  // hooks can find every object of a scene file.
  void adopt(std::vector<std::unique_ptr<GameObject>> roots, Transform* parent = nullptr);

 private:
  friend class CloneBuilder;
  friend class Component;
  friend class Engine;
  friend class PreparedInstance;
  friend class GameObject;
  friend class SceneLoader;
  friend class Transform;

  // Frame phases, called by the engine in the order of frame_order.h.
  void runStarts();
  void runFixedSteps();
  void runUpdates();
  void runLateUpdates();
  void runGui();
  void finishDestroys();
  // Frees up to releaseBudget objects of destroyed trees (end of frame).
  void releaseSome();
  // Builds the preparations within preparationBudget (end of frame).
  void advancePreparations();
  // onApplicationPause(paused) of every enabled component on an active object, in creation
  // order.
  void sendApplicationPause(bool paused);

  // A scene load: every object not marked persistent is destroyed now with its hooks, then
  // `roots` are placed and come alive as adopt() does, so their creation hooks find the
  // persistent objects. A persistent object below a non-persistent parent first moves to
  // the top level, keeping its world position.
  void replaceNonPersistent(std::vector<std::unique_ptr<GameObject>> roots);

  // Called by objects and components when their state changes.
  void attach(std::unique_ptr<GameObject> object, Transform* parent, int index = -1,
              bool activate = true);
  std::unique_ptr<GameObject> detach(GameObject& object);
  void componentAdded(Component& component);
  void activationChanged(GameObject& object);
  void enabledChanged(Component& component);
  void callHook(Component& c, void (Component::*hook)(), const char* hookName);
  void bringAlive(Component& c);
  void putToSleep(Component& c);
  void updateActivation(GameObject& object, bool parentActive);
  void markTreeDestroyed(GameObject& object);
  static void collectTree(GameObject& object, std::unordered_set<const void*>& out);
  void tearDown(GameObject& object);
  void tearDown(Component& component);
  void place(GameObject& object);
  // A copy of one object with its components (no children, no field values), recorded in
  // `map`; each component and its copy are appended to `copied`.
  std::unique_ptr<GameObject> copyObject(
      const GameObject& original, CloneMap& map,
      std::vector<std::pair<const Component*, Component*>>& copied);
  // Names a built copy of `original` and places it as instantiate() does.
  GameObject& placeClone(std::unique_ptr<GameObject> root, const GameObject& original,
                         Transform* parent, bool worldPositionStays);
  template <void (Component::*Hook)()>
  void runList(std::vector<Component*>& list, const char* hookName);
  void refreshTicking(Component& c);
  void admitJoining();
  void destroyNow(GameObject& object, bool releaseLater);
  // Takes a detached tree whose hooks have all run: freed now when small, else bit by bit.
  void release(std::unique_ptr<GameObject> tree);
  // Whether the tree holds at most `left` objects, counting `left` down (it stops at 0).
  static bool treeFits(const GameObject& go, std::size_t& left);

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  // Per-frame hook lists in creation order: the ticking components whose class overrides the
  // hook. Components that start ticking wait in joining_ until the next list run.
  std::vector<Component*> fixedList_, updateList_, lateList_, guiList_;
  std::vector<Component*> awaitingStart_, joining_;
  std::uint64_t nextOrder_ = 0;
  std::vector<std::weak_ptr<PreparedInstance>> preparing_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool listsNeedCompaction_ = false;
  std::uint64_t hierarchyVersion_ = 0;
  // A component joined the start list behind one created after it (the latest creation order
  // the list has seen).
  bool startsOutOfOrder_ = false;
  std::uint64_t latestQueuedStart_ = 0;
  bool shuttingDown_ = false;
  // Detached trees being freed, the next to free last; a tree's children are moved out on top
  // of it, so every object goes after its descendants.
  std::vector<std::unique_ptr<GameObject>> releasing_;
};

}  // namespace engine
