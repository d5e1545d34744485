/*
 * Reads JSON values into typed fields. A value of the wrong kind or out of range gives a warning
 * through the LoadContext and leaves the field as it was. Scalars, enum integers, vectors and
 * colour arrays all end in numberIn, which does the range check, while asset fields hold a path
 * that the context turns into an asset.
 */
#include "engine/field_codec.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace engine {

namespace {

// Gives -1 for a character that is no hex digit. The inner cast is needed because tolower is
// undefined for negative chars.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The JSON number as a V, or nothing when it lies outside V's range or is not finite
// (1e300 in an int field). A fraction in an integer field is cut towards zero.
template <typename V>
std::optional<V> numberIn(const nlohmann::json& j) {
  using Limits = std::numeric_limits<V>;
  // Tested first because is_number_integer() is true for unsigned values too, and reading one
  // above the int64 range as signed would turn it negative.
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
      // These compare by value; with a plain <, -1 would convert to a huge number and pass for an
      // unsigned long.
      if (std::cmp_less(i, Limits::min()) || std::cmp_greater(i, Limits::max()))
        return std::nullopt;
    }
    return static_cast<V>(i);
  }
  double d = j.get<double>();
  if constexpr (std::is_integral_v<V>) {
    // The bounds are open and one beyond the type's, since the cast cuts: an unsigned char takes
    // 255.9 as 255 and -0.5 as 0 but refuses 256. The negated form makes NaN fail too.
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

// Only a four-element target may come one short, and then its last entry keeps what the caller put
// there. A failure midway leaves earlier entries overwritten, so callers pass a scratch array.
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

}  // namespace

namespace detail {

template <typename V>
void readScalar(V& out, const nlohmann::json& j, LoadContext& ctx) {
  if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) return ctx.warn("expected true or false");
    out = j.get<bool>();
  } else {
    if (!j.is_number()) return ctx.warn("expected a number");
    readNumber(out, j, ctx);
  }
}

// Stricter than readScalar: 2.0 is refused rather than cut to 2. The result tells the caller
// whether `out` was set.
template <typename I>
bool readEnumInteger(I& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number_integer()) {
    ctx.warn("expected an integer");
    return false;
  }
  return readNumber(out, j, ctx);
}

// Every arithmetic type a field may have (character types have no range comparison).
#define ENGINE_INTEGER_FIELD(I)                                         \
  template void readScalar<I>(I&, const nlohmann::json&, LoadContext&); \
  template bool readEnumInteger<I>(I&, const nlohmann::json&, LoadContext&);
// The templates are defined in this source file, so a type used elsewhere but not listed here
// would fail to link. long and long long both appear because they are distinct types even at equal
// width.
ENGINE_INTEGER_FIELD(signed char)
ENGINE_INTEGER_FIELD(unsigned char)
ENGINE_INTEGER_FIELD(short)
ENGINE_INTEGER_FIELD(unsigned short)
ENGINE_INTEGER_FIELD(int)
ENGINE_INTEGER_FIELD(unsigned)
ENGINE_INTEGER_FIELD(long)
ENGINE_INTEGER_FIELD(unsigned long)
ENGINE_INTEGER_FIELD(long long)
ENGINE_INTEGER_FIELD(unsigned long long)
#undef ENGINE_INTEGER_FIELD
template void readScalar<bool>(bool&, const nlohmann::json&, LoadContext&);
template void readScalar<float>(float&, const nlohmann::json&, LoadContext&);
template void readScalar<double>(double&, const nlohmann::json&, LoadContext&);
template void readScalar<long double>(long double&, const nlohmann::json&, LoadContext&);

// An empty array gives 0, which is distinct from the nothing returned for a non-array.
std::optional<std::size_t> arraySize(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.warn("expected an array");
    return std::nullopt;
  }
  return j.size();
}

// `index` must be below the array's size: operator[] on a const json does not check it.
const nlohmann::json& arrayElement(const nlohmann::json& j, std::size_t index) {
  return j[index];
}

}  // namespace detail

void FieldCodec<std::string>::read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) return ctx.warn("expected a string");
  out = j.get<std::string>();
}

void FieldCodec<Vec2>::read(Vec2& out, const nlohmann::json& j, LoadContext& ctx) {
  float v[2];
  if (readFloats(v, j, ctx)) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::read(Vec3& out, const nlohmann::json& j, LoadContext& ctx) {
  float v[3];
  if (readFloats(v, j, ctx)) out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::read(Color& out, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      // "#ff8000" takes three turns, giving 1, 128/255 (about 0.5) and 0, and alpha stays 1. The
      // length test above keeps s[i + 1] and c[k] in bounds.
      for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return ctx.warn("bad colour \"" + s + "\"");
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = {c[0], c[1], c[2], c[3]};
      return;
    }
    return ctx.warn("bad colour \"" + s + "\" (expected #rrggbb or #rrggbbaa)");
  }
  float v[4] = {1, 1, 1, 1};
  if (readFloats(v, j, ctx)) out = {v[0], v[1], v[2], v[3]};
}

template <typename A>
void AssetCodec<A>::read(std::shared_ptr<const A>& out, const nlohmann::json& j, LoadContext& ctx) {
  // An explicit null clears the field, while any other non-string leaves it unchanged.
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

template struct AssetCodec<Sprite>;
template struct AssetCodec<AudioClip>;
template struct AssetCodec<TextAsset>;
template struct AssetCodec<Template>;

}  // namespace engine
