#pragma once
// Stored settings: integers (64 bits) and strings that survive restarts, kept in one JSON file
// in the persistent data folder. Every change replaces the file atomically, on the worker
// pool after the writes handed over before it (engine::fileWrites()).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  // Reads the file when it exists; an unreadable file is one logged error and empty settings
  // (the file is left as it is until the next change).
  explicit Settings(std::filesystem::path file);

  // The fallback too when the stored integer does not fit in an int.
  int getInt(std::string_view key, int fallback = 0) const;
  std::int64_t getInt64(std::string_view key, std::int64_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value) { setInt64(key, value); }
  void setInt64(std::string_view key, std::int64_t value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);

  const std::filesystem::path& file() const { return file_; }

  using Values = std::map<std::string, std::variant<std::int64_t, std::string>, std::less<>>;
  // The values of a settings file's bytes; nothing after a logged error naming `file` when
  // they are no settings.
  static std::optional<Values> parse(std::span<const std::uint8_t> bytes,
                                     const std::filesystem::path& file);

 private:
  void store();
  std::filesystem::path file_;
  Values values_;
};

}  // namespace engine
