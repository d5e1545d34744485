/*
 * Finds component types, fields and operations by name and makes components from their
 * descriptions. Lookups hand out pointers into the TypeInfo objects, so a described type must stay
 * in place while a result is in use.
 */
#include "engine/type_info.h"

#include "engine/component.h"
#include "engine/log.h"

namespace engine {

std::unique_ptr<Component> TypeInfo::create() const {
  return factory_();
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const auto& f : t->fields_) {
      if (f.name == name) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const auto& m : t->methods_) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

void TypeRegistry::add(const TypeInfo& type) {
  auto [it, inserted] = byName_.emplace(type.name(), &type);
  if (!inserted && it->second != &type) {
    // The first registration stays, since emplace leaves an existing entry alone; adding the same
    // type again passes silently.
    log::errorf("two component types are registered as \"{}\"", type.name());
  }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

TypeRegistry& types() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace engine
