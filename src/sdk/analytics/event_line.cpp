/*
 * Converts one analytics event to a line of JSON text and back. Writing builds an ordered JSON
 * tree, with toJson turning each value into its JSON form, and dumps it in one go. Reading parses
 * the text, checks the outer shape, then lets fromJson pick each parameter's type from the JSON
 * type it meets. Malformed text and wrong shapes alike reach the caller as EventLineError.
 */
#include "sdk/analytics/event_line.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sdk::analytics {

namespace {

using Json = nlohmann::ordered_json;

Json toJson(const Parameter::Value& value) {
  struct {
    Json operator()(const std::string& s) const { return s; }
    Json operator()(std::int64_t i) const { return i; }
    // nlohmann writes non-finite floats as null; say so here rather than rely on it.
    Json operator()(double d) const { return std::isfinite(d) ? Json(d) : Json(nullptr); }
  } visit;
  return std::visit(visit, value);
}

Parameter fromJson(const std::string& key, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return {key, value.get<std::string>()};
    case Json::value_t::number_integer:
      return {key, value.get<std::int64_t>()};
    // The parser types non-negative integers as unsigned, so a plain 5 arrives here and only
    // negative ones take the case above. The range check must precede the cast:
    // 9223372036854775808, one past the signed maximum, would otherwise turn negative.
    case Json::value_t::number_unsigned: {
      auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw EventLineError("parameter \"" + key + "\" is an integer beyond 64-bit range");
      return {key, static_cast<std::int64_t>(u)};
    }
    case Json::value_t::number_float:
      return {key, value.get<double>()};
    case Json::value_t::null:
      return {key, std::numeric_limits<double>::quiet_NaN()};
    default:
      throw EventLineError("parameter \"" + key + "\" is neither a string nor a number");
  }
}

}  // namespace

std::string formatEventLine(std::string_view name, std::span<const Parameter> parameters) {
  Json params = Json::object();
  for (const Parameter& p : parameters) params[p.name()] = toJson(p.value());
  Json line = {{"name", std::string(name)}, {"params", std::move(params)}};
  // Indent -1 keeps the dump on one line, and line breaks inside strings are escaped, so the final
  // '\n' is the only one. With the default handler, invalid UTF-8 would throw.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

LoggedEvent parseEventLine(std::string_view line) {
  Json json;
  try {
    json = Json::parse(line);
  } catch (const Json::parse_error& e) {
    // The parser reports the place after the last byte when the text simply stops.
    throw EventLineError(std::string("not JSON: ") + e.what(), e.byte > line.size());
  } catch (const Json::exception& e) {
    throw EventLineError(std::string("not an event: ") + e.what());
  }
  if (!json.is_object()) throw EventLineError("not a JSON object");
  auto name = json.find("name");
  if (name == json.end() || !name->is_string()) throw EventLineError("no \"name\" string");
  auto params = json.find("params");
  if (params == json.end() || !params->is_object()) throw EventLineError("no \"params\" object");
  LoggedEvent event{name->get<std::string>(), {}};
  for (const auto& [key, value] : params->items()) event.parameters.push_back(fromJson(key, value));
  return event;
}

}  // namespace sdk::analytics
