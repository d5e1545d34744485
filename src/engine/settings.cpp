/*
 * Keeps the settings in a map in memory that the getters read directly. Each setter changes the
 * map and then queues a write of the whole of it, so an entry dropped while reading is gone from
 * the file after the next change. The constructor fills the map through parse(), which keeps
 * integers and strings only.
 */
#include "engine/settings.h"

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace engine {

namespace {

// Settings are a handful of short values; a bigger file is not a settings file.
constexpr std::size_t kMaxFileBytes = 1 << 20;

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
  fileWrites().waitForAll();  // a write still under way is read back, not the file before it
  files::removeLeftoverTemporaries(file_);
  std::error_code ec;
  // With an error code, exists() gives false on a failed check instead of throwing, so such a path
  // starts empty like a missing file.
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  auto bytes = files::readAll(file_, &error, kMaxFileBytes);
  if (!bytes) {
    log::errorf("stored settings could not be read: {}", error);
    return;
  }
  if (auto values = parse(*bytes, file_)) values_ = std::move(*values);
}

std::optional<Settings::Values> Settings::parse(std::span<const std::uint8_t> bytes,
                                                const std::filesystem::path& file) {
  // Exceptions are off: broken JSON gives a discarded value, which is no object, so the next test
  // catches it along with valid JSON such as [1].
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object()) {
    log::errorf("stored settings in {} are damaged and were ignored", file.string());
    return std::nullopt;
  }
  Values values;
  for (auto& [key, value] : j.items()) {
    // Tested first because is_number_integer() is true for unsigned numbers too:
    // 9223372036854775808 would otherwise be stored as a negative value.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) {
      log::warningf("stored setting \"{}\" in {} is out of range and was ignored", key,
                    file.string());
    } else if (value.is_number_integer()) {
      values[key] = value.get<std::int64_t>();
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    }
  }
  return values;
}

int Settings::getInt(std::string_view key, int fallback) const {
  std::int64_t v = getInt64(key, fallback);
  return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : fallback;
}

std::int64_t Settings::getInt64(std::string_view key, std::int64_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Null when the key holds a string: "5" is not converted, and the caller gets the fallback.
  auto* v = std::get_if<std::int64_t>(&it->second);
  return v ? *v : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// True for either type, so getInt64() may still return its fallback for a key that exists.
bool Settings::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Settings::setInt64(std::string_view key, std::int64_t value) {
  values_[std::string(key)] = value;
  store();
}

void Settings::setString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  store();
}

void Settings::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An absent key changes nothing, so no write is queued.
  if (it == values_.end()) return;
  values_.erase(it);
  store();
}

void Settings::store() {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
  }
  // The values are taken now; the file is replaced off the frame, after earlier writes.
  const LogLevel failure = platform::inUnusableDataFolder(file_) ? LogLevel::Info : LogLevel::Error;
  // The job owns its path and text and never touches this object, which may change or be destroyed
  // before it runs.
  fileWrites().post([file = file_, text = j.dump(2), failure] {
    std::string error;
    if (!files::writeAtomically(
            file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error)) {
      log::write(failure, fmt::format("stored settings could not be written: {}", error));
    }
  });
}

}  // namespace engine
