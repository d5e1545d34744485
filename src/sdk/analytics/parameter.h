#pragma once
// A typed event parameter: a name and a string, a 64-bit integer or a 64-bit float.
//
// Only these three types exist; the caller chooses the typing. An int or a bool argument is
// deliberately ambiguous (it does not compile) so that no value changes type unnoticed.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::analytics {

class Parameter {
 public:
  using Value = std::variant<std::string, std::int64_t, double>;

  Parameter(std::string name, std::string value)
      : name_(std::move(name)), value_(std::move(value)) {}
  Parameter(std::string name, const char* value)
      : name_(std::move(name)), value_(std::string(value)) {}
  Parameter(std::string name, std::int64_t value) : name_(std::move(name)), value_(value) {}
  Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}

  const std::string& name() const { return name_; }
  const Value& value() const { return value_; }

  friend bool operator==(const Parameter&, const Parameter&) = default;

 private:
  std::string name_;
  Value value_;
};

// One event as the events file holds it.
struct LoggedEvent {
  std::string name;
  std::vector<Parameter> parameters;
  friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

}  // namespace sdk::analytics
