#pragma once
// Per-class registration: a component class names itself, says how to make one, which fields
// the scene file and cloning carry, and which operations can be called by name (delayed calls,
// button bindings).
//
// Every component class writes ENGINE_COMPONENT(ClassName) in its body, and its .cpp file
// (including "engine/type_builder.h") describes it:
//   ENGINE_DESCRIBE(ClassName) { t.field("speed", &ClassName::speed); t.method("Go",
//   &ClassName::Go); }
// The class is known to scene files once its type is added with engine::types().add<T>().

#include "engine/fwd.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const Component& from, Component& to, CloneContext&)> copy;
};

struct MethodInfo {
  std::string name;
  // Exactly one of these is set: an operation without arguments, or one taking an integer.
  std::function<void(Component&)> call;
  std::function<void(Component&, int)> callWithInt;
};

class TypeInfo {
 public:
  template <typename T>
  static TypeInfo build(std::string name);

  const std::string& name() const { return name_; }
  // Which per-frame hooks (and the pause hook) the class overrides; the engine calls only
  // those.
  struct Hooks {
    bool fixedStep = false, update = false, lateUpdate = false, gui = false;
    bool applicationPause = false;
  };
  const Hooks& hooks() const { return hooks_; }
  const TypeInfo* base() const { return base_; }
  std::unique_ptr<Component> create() const;

  // Looked up in this class first, then in its bases.
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  // Every field of the class and its bases, bases first (listed once, when the class is
  // described: cloning reads it for every component it copies).
  const std::vector<const FieldInfo*>& allFields() const { return allFields_; }

 private:
  template <typename T>
  friend class TypeBuilder;
  std::string name_;
  const TypeInfo* base_ = nullptr;
  Hooks hooks_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<const FieldInfo*> allFields_;
};

// The name-to-type table the scene file reader uses.
class TypeRegistry {
 public:
  template <typename T>
  void add() {
    add(T::staticType());
  }
  void add(const TypeInfo& type);
  const TypeInfo* find(std::string_view name) const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

TypeRegistry& types();

}  // namespace engine

#define ENGINE_COMPONENT(T)                             \
 public:                                                \
  static const ::engine::TypeInfo& staticType();        \
  const ::engine::TypeInfo& typeInfo() const override { \
    return staticType();                                \
  }                                                     \
  static void describe(::engine::TypeBuilder<T>& t);    \
  friend class ::engine::TypeInfo;                      \
                                                        \
 private:
