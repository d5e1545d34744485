#pragma once
// The builder a component class's describe() fills. Include it in the .cpp that defines
// describe(); it brings the field codecs with it.

#include "engine/field_codec.h"
#include "engine/game_object.h"
#include "engine/type_info.h"

#include <type_traits>

namespace engine {

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Fields and operations of a base class that is itself a registered component.
  template <typename Base>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<Base, T>);
    info_.base_ = &Base::staticType();
    return *this;
  }

  template <typename V>
  TypeBuilder& field(std::string name, V T::*member) {
    info_.fields_.push_back(
        FieldInfo{std::move(name),
                  [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<V>::read(static_cast<T&>(c).*member, j, ctx);
                  },
                  [member](const Component& from, Component& to, CloneContext& ctx) {
                    FieldCodec<V>::copy(static_cast<const T&>(from).*member,
                                        static_cast<T&>(to).*member, ctx);
                  }});
    return *this;
  }

  // A field read and written through accessors (for state a setter must see).
  template <typename V, typename G, typename S>
  TypeBuilder& property(std::string name, G getter, S setter) {
    info_.fields_.push_back(
        FieldInfo{std::move(name),
                  [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    V v{};
                    FieldCodec<V>::read(v, j, ctx);
                    (static_cast<T&>(c).*setter)(std::move(v));
                  },
                  [getter, setter](const Component& from, Component& to, CloneContext& ctx) {
                    V v{};
                    FieldCodec<V>::copy((static_cast<const T&>(from).*getter)(), v, ctx);
                    (static_cast<T&>(to).*setter)(std::move(v));
                  }});
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)()) {
    info_.methods_.push_back(
        MethodInfo{std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }, {}});
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)(int)) {
    info_.methods_.push_back(MethodInfo{
        std::move(name), {}, [fn](Component& c, int v) { (static_cast<T&>(c).*fn)(v); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <typename T>
TypeInfo TypeInfo::build(std::string name) {
  TypeInfo info;
  info.name_ = std::move(name);
  info.factory_ = [] { return std::unique_ptr<Component>(new T()); };
  // A hook counts as overridden when T or one of its bases between it and Component declares
  // it: the member pointer's class then differs from Component.
  using Hook = void (Component::*)();
  info.hooks_.fixedStep = !std::is_same_v<decltype(&T::onFixedStep), Hook>;
  info.hooks_.update = !std::is_same_v<decltype(&T::onUpdate), Hook>;
  info.hooks_.lateUpdate = !std::is_same_v<decltype(&T::onLateUpdate), Hook>;
  info.hooks_.gui = !std::is_same_v<decltype(&T::onGui), Hook>;
  info.hooks_.applicationPause =
      !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
  TypeBuilder<T> builder(info);
  T::describe(builder);
  // The fields stay where they are when `info` moves: a vector keeps its elements' storage.
  if (info.base_) info.allFields_ = info.base_->allFields();
  for (const auto& f : info.fields_) info.allFields_.push_back(&f);
  return info;
}

}  // namespace engine

// Defines T::staticType() and opens the body of T::describe(TypeBuilder<T>& t).
#define ENGINE_DESCRIBE(T)                                                   \
  const ::engine::TypeInfo& T::staticType() {                                \
    static const ::engine::TypeInfo info = ::engine::TypeInfo::build<T>(#T); \
    return info;                                                             \
  }                                                                          \
  void T::describe([[maybe_unused]] ::engine::TypeBuilder<T>& t)
