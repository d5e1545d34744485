#pragma once
// The one sender of the game's analytics events: turns a dictionary of named values into the
// analytics SDK's typed parameters.

#include "engine/component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A parameter value as callers give it. The SDK takes strings, 64-bit integers and 64-bit
// floats; the other kinds are converted by SendEvent, and a character or an absent value is
// not a supported parameter type.
using DadianValue = std::variant<std::int32_t, std::string, float, double, std::int64_t, bool, char,
                                 std::monostate>;
// Ordered by insertion: the parameters reach the SDK in this order.
using DadianDictionary = std::vector<std::pair<std::string, DadianValue>>;

class Dadian : public engine::Component {
  ENGINE_COMPONENT(Dadian)

 public:
  static void SendEvent(const std::string& eventName, const std::optional<DadianDictionary>& dict);
};
