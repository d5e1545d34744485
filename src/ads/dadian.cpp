/*
 * Sends one analytics event from a name and an optional dictionary. SendEvent walks the dictionary
 * in order and ToParameter appends one parameter for each value, so the count and order of entries
 * are kept. An empty name is logged and nothing is sent.
 */
#include "ads/dadian.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "sdk/analytics/analytics.h"

#include <fmt/format.h>

ENGINE_DESCRIBE(Dadian) {}

namespace {

using sdk::analytics::Parameter;

struct ToParameter {
  const std::string& key;
  std::vector<Parameter>& out;

  void operator()(std::int32_t v) { out.emplace_back(key, static_cast<std::int64_t>(v)); }
  void operator()(const std::string& v) { out.emplace_back(key, v); }
  void operator()(float v) { out.emplace_back(key, static_cast<double>(v)); }
  void operator()(double v) { out.emplace_back(key, v); }
  void operator()(std::int64_t v) { out.emplace_back(key, v); }
  void operator()(bool v) { out.emplace_back(key, std::string(v ? "true" : "false")); }
  // Without this overload a char would be promoted to an integer and sent as its character code.
  void operator()(char v) { unsupported(std::string(1, v)); }
  void operator()(std::monostate) { unsupported("null"); }

  // The entry keeps its place with the text "error", so the event still goes out with its other
  // parameters.
  void unsupported(const std::string& text) {
    engine::log::error(fmt::format("{0}不支持的参数类型{1}", key, text));
    out.emplace_back(key, std::string("error"));
  }
};

}  // namespace

void Dadian::SendEvent(const std::string& eventName, const std::optional<DadianDictionary>& dict) {
  if (eventName.empty()) {
    engine::log::error("SendEvent error");
    return;
  }
  if (!dict || dict->empty()) {
    sdk::analytics::logEvent(eventName);
    return;
  }
  std::vector<Parameter> parameters;
  parameters.reserve(dict->size());
  for (const auto& [key, value] : *dict) std::visit(ToParameter{key, parameters}, value);
  sdk::analytics::logEvent(eventName, parameters);
}
