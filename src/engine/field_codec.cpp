#include "engine/field_codec.h"

#include <cctype>

namespace engine {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void FieldCodec<Color>::read(Color& out, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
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
  if (detail::readFloats(v, j, ctx)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
