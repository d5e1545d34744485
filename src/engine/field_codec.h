#pragma once
// How each kind of field value is read from a scene file and copied into a clone.
//
// Supported: bool, integers, floats, strings, enums (as integers), Vec2, Vec3, Color,
// references to scene objects, transforms and components ({"ref": id}, remapped inside a
// clone), shared assets by resource path ("path/without/extension"), and vectors of any of
// these. A class with a field of another type specialises FieldCodec for it.

#include "engine/component.h"
#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// What a field reader may ask of the file being read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // A problem with one value: logged as a warning naming the file and the place.
  virtual void warn(std::string_view message) = 0;
  // Resolves {"ref": id} once every object of the file exists; `assign` receives the object
  // or component with that id (or nullptr for null). `expected` names the wanted type in
  // messages.
  virtual void deferReference(const nlohmann::json& value, std::string_view expected,
                              std::function<bool(Object*)> assign) = 0;
  virtual std::shared_ptr<const Sprite> loadSprite(std::string_view path) = 0;
  virtual std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path) = 0;
  virtual std::shared_ptr<const TextAsset> loadTextAsset(std::string_view path) = 0;
  virtual std::shared_ptr<const Template> loadTemplate(std::string_view path) = 0;
};

// Maps originals to their copies while a hierarchy is cloned.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  // The copy of `original` when it is inside the cloned hierarchy, otherwise `original`.
  virtual Object* remap(Object* original) const = 0;
};

// The object or component a reference of type T means when it names `target` (a scene
// object, its transform or one of its components); nullptr when there is none of type T.
template <typename T>
T* castObject(Object* target) {
  if (!target) return nullptr;
  GameObject* go = nullptr;
  if (auto* g = dynamic_cast<GameObject*>(target)) {
    go = g;
  } else if (auto* tr = dynamic_cast<Transform*>(target)) {
    go = &tr->gameObject();
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    go = &c->gameObject();
  }
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &go->transform();
  } else {
    return go->getComponent<T>();
  }
}

// Engine-defined references by kind: a reference names a scene object, its transform, or a
// component of a given type (found on the named object when the id is that of an object).
template <typename T>
std::string kindName() {
  return T::staticType().name();
}
template <>
inline std::string kindName<GameObject>() {
  return "scene object";
}
template <>
inline std::string kindName<Transform>() {
  return "transform";
}

template <typename V, typename = void>
struct FieldCodec;

// The readers behind the codecs below, defined beside the JSON library in field_codec.cpp so
// that the files describing component classes do not compile it. A value that does not fit is
// a warning through `ctx` and leaves the field as it was.
namespace detail {

// bool (true or false) and numbers (in V's range; a fraction in an integer field is cut
// towards zero).
template <typename V>
void readScalar(V& out, const nlohmann::json& j, LoadContext& ctx);
// An enum's integer, into its underlying type; false when there is none to take.
template <typename I>
bool readEnumInteger(I& out, const nlohmann::json& j, LoadContext& ctx);
// The number of elements of an array; nothing (after a warning) for any other value.
std::optional<std::size_t> arraySize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& arrayElement(const nlohmann::json& j, std::size_t index);

}  // namespace detail

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void read(V& out, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_enum_v<V>) {
      std::underlying_type_t<V> raw{};
      if (detail::readEnumInteger(raw, j, ctx)) out = static_cast<V>(raw);
    } else {
      detail::readScalar(out, j, ctx);
    }
  }
  static void copy(const V& from, V& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const Vec2& from, Vec2& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const Vec3& from, Vec3& to, CloneContext&) { to = from; }
};

// Colours are [r, g, b] or [r, g, b, a] with components from 0 to 1, or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> {
  static void read(Color& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

template <typename T>
struct FieldCodec<Ref<T>> {
  static void read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
    ctx.deferReference(j, kindName<T>(), [&out](Object* target) {
      if (!target) {
        out = nullptr;
        return true;
      }
      T* typed = castObject<T>(target);
      if (!typed) return false;
      out = typed;
      return true;
    });
  }
  static void copy(const Ref<T>& from, Ref<T>& to, CloneContext& ctx) {
    T* original = from.get();
    to = original ? castObject<T>(ctx.remap(original)) : nullptr;
  }
};

// A shared asset by its resource path; null for none. Defined for the four asset types.
template <typename A>
struct AssetCodec {
  static void read(std::shared_ptr<const A>& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const std::shared_ptr<const A>& from, std::shared_ptr<const A>& to,
                   CloneContext&) {
    to = from;
  }
};

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> : AssetCodec<Sprite> {};
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> : AssetCodec<AudioClip> {};
template <>
struct FieldCodec<std::shared_ptr<const TextAsset>> : AssetCodec<TextAsset> {};
template <>
struct FieldCodec<std::shared_ptr<const Template>> : AssetCodec<Template> {};

template <typename V>
struct FieldCodec<std::vector<V>> {
  static void read(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx) {
    auto size = detail::arraySize(j, ctx);
    if (!size) return;
    // Sized once before reading, so that deferred references can hold element addresses.
    out.assign(*size, V{});
    for (std::size_t i = 0; i < *size; ++i) {
      FieldCodec<V>::read(out[i], detail::arrayElement(j, i), ctx);
    }
  }
  static void copy(const std::vector<V>& from, std::vector<V>& to, CloneContext& ctx) {
    to.assign(from.size(), V{});
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::copy(from[i], to[i], ctx);
  }
};

}  // namespace engine
