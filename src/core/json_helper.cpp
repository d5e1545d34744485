/*
 * Converts between JSON or MessagePack input and a json document, turning library exceptions into
 * a logged warning and an empty result. Reading goes through a SAX handler that builds the tree
 * itself, so that depth is checked while the input is still being consumed. Both formats share
 * that handler and therefore the same limit.
 */
#include "core/json_helper.h"

#include "engine/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace JsonUtil {

namespace {

using nlohmann::json;

// Builds the document like nlohmann-json's own reader, but refuses nesting deeper than
// JsonHelper::kMaxDepth before it goes deeper: the MessagePack reader recurses once per level,
// so a few bytes per level could otherwise exhaust the stack.
class LimitedBuilder : public nlohmann::json_sax<json> {
 public:
  json root;
  std::string error;

  // In all these callbacks, true lets the reader go on and false stops it, which makes sax_parse
  // return false.
  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(number_integer_t v) override { return add(v); }
  bool number_unsigned(number_unsigned_t v) override { return add(v); }
  bool number_float(number_float_t v, const string_t&) override { return add(v); }
  bool string(string_t& v) override { return add(std::move(v)); }
  bool binary(binary_t& v) override { return add(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  // One pending key is enough: a container is stored under its key when it opens, before its own
  // keys arrive.
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // Stores a value where the reader currently is and returns its final address: the root, the end
  // of the innermost array, or the pending key's slot in the innermost object.
  json* place(json&& value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // A repeated key finds the existing slot, so the last value wins.
    json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }
  bool add(json&& value) {
    place(std::move(value));
    return true;
  }
  bool open(json&& container) {
    // Checked before the container is placed: once kMaxDepth containers are open, the next one is
    // refused, while scalars inside the deepest are still accepted.
    if (open_.size() >= static_cast<std::size_t>(JsonHelper::kMaxDepth)) {
      error = "nested deeper than " + std::to_string(JsonHelper::kMaxDepth) + " levels";
      return false;
    }
    // The containers being filled stay put: only the innermost one grows.
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    // Only the pointer goes; the finished container already sits in its parent or in the root.
    open_.pop_back();
    return true;
  }

  // Pointers into `root`, outermost first; the last one receives the next value.
  std::vector<json*> open_;
  std::string key_;
};

}  // namespace

std::string JsonHelper::TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void JsonHelper::Warn(std::string_view operation, const std::string& typeName,
                      std::string_view reason) {
  engine::log::warningf("JsonHelper : {}<{}>() failed: {}", operation, typeName, reason);
}

std::optional<json> JsonHelper::Parse(std::string_view input, JsonLib libType,
                                      const std::string& typeName) {
  LimitedBuilder builder;
  bool parsed = false;
  try {
    if (libType == JsonLib::MessagePack) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
      parsed = json::sax_parse(bytes, bytes + input.size(), &builder,
                               nlohmann::detail::input_format_t::msgpack);
    } else {
      parsed = json::sax_parse(input.begin(), input.end(), &builder);
    }
  } catch (const std::exception& e) {
    // Covers exceptions thrown while building; syntax errors arrive through parse_error instead.
    builder.error = e.what();
  }
  if (!parsed) {
    Warn("ToObject", typeName, builder.error.empty() ? "unreadable input" : builder.error);
    return std::nullopt;
  }
  return std::move(builder.root);
}

std::optional<std::string> JsonHelper::Write(const json& j, JsonLib libType, bool indent,
                                             const std::string& typeName) {
  try {
    if (libType == JsonLib::MessagePack) {
      const std::vector<std::uint8_t> bytes = json::to_msgpack(j);
      // The string is only a byte container here and may hold zero bytes, so its size matters, not
      // a terminator.
      return std::string(bytes.begin(), bytes.end());
    }
    // `indent` affects text output only; the indented form also ends in a newline.
    return indent ? j.dump(2) + "\n" : j.dump();
  } catch (const std::exception& e) {
    // Text that is not UTF-8 cannot be written as JSON.
    Warn("ToJson", typeName, e.what());
    return std::nullopt;
  }
}

// Logs the reason at info level only and leaves any further reaction to the caller through the
// false result.
bool JsonHelper::WriteFile(std::string_view path, const std::string& content) {
  std::string error;
  if (Game::FileHelper::WriteFile(path, content, &error)) return true;
  engine::log::info(error);
  return false;
}

}  // namespace JsonUtil
