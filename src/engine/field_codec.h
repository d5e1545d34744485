#pragma once
// How each kind of field value is read from a scene file and copied into a clone.
//
// Supported: bool, integers, floats, strings, enums (as integers), Vec2, Vec3, Color,
// references to scene objects, transforms and components ({"ref": id}, remapped inside a
// clone), shared assets by resource path ("path/without/extension"), and vectors of any of
// these. A class with a field of another type specialises FieldCodec for it.

#include "engine/math.h"
#include "engine/object.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Sprite;
class AudioClip;
class TextAsset;
class Template;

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
// Defined in "engine/game_object.h".
template <typename T>
T* castObject(Object* target);
template <typename T>
std::string kindName();

template <typename V, typename = void>
struct FieldCodec;

namespace detail {

// The JSON number as a V, or nothing when it lies outside V's range or is not finite
// (1e300 in an int field). A fraction in an integer field is cut towards zero.
template <typename V>
std::optional<V> numberIn(const nlohmann::json& j) {
  using Limits = std::numeric_limits<V>;
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if constexpr (std::is_integral_v<V>) {
      if (std::cmp_greater(u, Limits::max())) return std::nullopt;
    }
    return static_cast<V>(u);
  }
  if (j.is_number_integer()) {
    auto i = j.get<std::int64_t>();
    if constexpr (std::is_integral_v<V>) {
      if (std::cmp_less(i, Limits::min()) || std::cmp_greater(i, Limits::max()))
        return std::nullopt;
    }
    return static_cast<V>(i);
  }
  double d = j.get<double>();
  if constexpr (std::is_integral_v<V>) {
    if (!(d > static_cast<double>(Limits::min()) - 1 && d < static_cast<double>(Limits::max()) + 1))
      return std::nullopt;
  } else {
    if (!(std::fabs(d) <= static_cast<double>(Limits::max()))) return std::nullopt;
  }
  return static_cast<V>(d);
}

// Reads the number into `out`; false (after a warning, `out` unchanged) when it is out of range.
template <typename V>
bool readNumber(V& out, const nlohmann::json& j, LoadContext& ctx) {
  auto v = numberIn<V>(j);
  if (!v) {
    ctx.warn("the number " + j.dump() + " is out of range for this field");
    return false;
  }
  out = *v;
  return true;
}

}  // namespace detail

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void read(V& out, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
      if (!j.is_boolean()) return ctx.warn("expected true or false");
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
      if (!j.is_number_integer()) return ctx.warn("expected an integer");
      std::underlying_type_t<V> raw{};
      if (detail::readNumber(raw, j, ctx)) out = static_cast<V>(raw);
    } else {
      if (!j.is_number()) return ctx.warn("expected a number");
      detail::readNumber(out, j, ctx);
    }
  }
  static void copy(const V& from, V& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) return ctx.warn("expected a string");
    out = j.get<std::string>();
  }
  static void copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

namespace detail {
template <std::size_t N>
bool readFloats(float (&out)[N], const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() < N - (N == 4 ? 1 : 0) || j.size() > N) {
    ctx.warn("expected an array of " + std::to_string(N) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.warn("expected numbers in the array");
      return false;
    }
    if (!readNumber(out[i], j[i], ctx)) return false;
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& out, const nlohmann::json& j, LoadContext& ctx) {
    float v[2];
    if (detail::readFloats(v, j, ctx)) out = {v[0], v[1]};
  }
  static void copy(const Vec2& from, Vec2& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& out, const nlohmann::json& j, LoadContext& ctx) {
    float v[3];
    if (detail::readFloats(v, j, ctx)) out = {v[0], v[1], v[2]};
  }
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

template <typename A>
struct AssetCodec {
  static void read(std::shared_ptr<const A>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) return ctx.warn("expected a resource path");
    auto path = j.get<std::string>();
    if constexpr (std::is_same_v<A, Sprite>) out = ctx.loadSprite(path);
    if constexpr (std::is_same_v<A, AudioClip>) out = ctx.loadAudioClip(path);
    if constexpr (std::is_same_v<A, TextAsset>) out = ctx.loadTextAsset(path);
    if constexpr (std::is_same_v<A, Template>) out = ctx.loadTemplate(path);
  }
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
    if (!j.is_array()) return ctx.warn("expected an array");
    // Sized once before reading, so that deferred references can hold element addresses.
    out.assign(j.size(), V{});
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<V>::read(out[i], j[i], ctx);
  }
  static void copy(const std::vector<V>& from, std::vector<V>& to, CloneContext& ctx) {
    to.assign(from.size(), V{});
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::copy(from[i], to[i], ctx);
  }
};

}  // namespace engine
