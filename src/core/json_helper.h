#pragma once
// JsonUtil::JsonHelper: objects to and from JSON text, JSON files and MessagePack, through
// nlohmann-json.
//
// How a type maps to JSON is nlohmann-json's: a to_json/from_json pair found beside the type
// (by argument-dependent lookup), most simply written with
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelScore, level, stars, seconds)
// which names each field by its member name. Numbers, strings, bools, standard containers,
// std::map with string keys and nlohmann::json itself need nothing. ToJson writes compact
// text, ToJsonFile writes text indented by two spaces, both UTF-8 with non-ASCII characters
// as they are. With JsonLib::MessagePack the same mapping is written as MessagePack bytes
// (held in the std::string), and read back from them.
//
// Nothing throws to the caller: malformed input, input nested deeper than kMaxDepth, or a
// document of the wrong shape for T gives nullopt and one warning naming T and the reason.

#include "core/file_helper.h"
#include "core/text_decoding.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace JsonUtil {

class JsonHelper {
 public:
  enum class JsonLib {
    Json = 0,
    MessagePack = 1,
  };

  // Arrays and objects inside one another, at most.
  static constexpr int kMaxDepth = 256;

  // Null for an empty string.
  template <typename T>
  static std::optional<T> ToObject(std::string_view jsonString, JsonLib libType = JsonLib::Json);
  // Null for an empty path or a file that cannot be read (not reported).
  template <typename T>
  static std::optional<T> ToObjectWithPath(std::string_view jsonFilePath,
                                           JsonLib libType = JsonLib::Json);
  // Null for a null object (an empty pointer or optional).
  template <typename T>
  static std::optional<std::string> ToJson(const T& obj, JsonLib libType = JsonLib::Json);
  // Replaces the file with the object's JSON (or MessagePack). False for an empty path or a
  // null object; a failure to write is an information line and false.
  template <typename T>
  static bool ToJsonFile(const T& obj, std::string_view fullFilePath,
                         JsonLib libType = JsonLib::Json);

  // The readable name of a type, for messages.
  static std::string TypeName(const std::type_info& type);

 private:
  // The document in `input`, or nullopt after a warning naming `typeName`.
  static std::optional<nlohmann::json> Parse(std::string_view input, JsonLib libType,
                                             const std::string& typeName);
  static std::optional<std::string> Write(const nlohmann::json& j, JsonLib libType, bool indent,
                                          const std::string& typeName);
  static bool WriteFile(std::string_view path, const std::string& content);
  static void Warn(std::string_view operation, const std::string& typeName,
                   std::string_view reason);

  template <typename T>
  static const auto* Pointee(const T& obj) {
    if constexpr (requires {
                    obj.has_value();
                    *obj;
                  }) {
      return obj.has_value() ? &*obj : nullptr;
    } else if constexpr (requires {
                           obj == nullptr;
                           *obj;
                         }) {
      return obj == nullptr ? nullptr : &*obj;
    } else {
      return &obj;
    }
  }

  template <typename T>
  static std::optional<std::string> Serialize(const T& obj, JsonLib libType, bool indent);
};

template <typename T>
std::optional<T> JsonHelper::ToObject(std::string_view jsonString, JsonLib libType) {
  if (jsonString.empty()) return std::nullopt;
  const std::string typeName = TypeName(typeid(T));
  auto document = Parse(jsonString, libType, typeName);
  if (!document) return std::nullopt;
  try {
    return document->template get<T>();
  } catch (const std::exception& e) {
    Warn("ToObject", typeName, e.what());
    return std::nullopt;
  }
}

template <typename T>
std::optional<T> JsonHelper::ToObjectWithPath(std::string_view jsonFilePath, JsonLib libType) {
  if (jsonFilePath.empty()) return std::nullopt;
  auto bytes = Game::FileHelper::ReadFile(jsonFilePath, nullptr);
  if (!bytes) return std::nullopt;
  if (libType == JsonLib::MessagePack) {
    return ToObject<T>({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, libType);
  }
  return ToObject<T>(Game::DecodeText(*bytes), libType);
}

template <typename T>
std::optional<std::string> JsonHelper::Serialize(const T& obj, JsonLib libType, bool indent) {
  const auto* value = Pointee(obj);
  if (!value) return std::nullopt;
  const std::string typeName = TypeName(typeid(*value));
  nlohmann::json j;
  try {
    j = *value;
  } catch (const std::exception& e) {
    Warn("ToJson", typeName, e.what());
    return std::nullopt;
  }
  return Write(j, libType, indent, typeName);
}

template <typename T>
std::optional<std::string> JsonHelper::ToJson(const T& obj, JsonLib libType) {
  return Serialize(obj, libType, false);
}

template <typename T>
bool JsonHelper::ToJsonFile(const T& obj, std::string_view fullFilePath, JsonLib libType) {
  if (fullFilePath.empty()) return false;
  auto content = Serialize(obj, libType, true);
  return content && WriteFile(fullFilePath, *content);
}

}  // namespace JsonUtil
