/*
 * Keeps the texts of the languages in a two-level map, from language code to key to text, together
 * with the current language, in one shared Store. AddLanguage fills the map and GetString reads
 * the table of the current language. CheckSystemLanguage chooses that language from the player's
 * choice or the device and raises OnLocalLize when the device's language has changed.
 */
#include "localization/localization_mgr.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>

#include "engine/log.h"

namespace {

// Hashes std::string and std::string_view alike, so lookups by view need no copy.
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

// Lookup by string_view needs both the transparent hash and std::equal_to<>; with either one
// missing, find would demand a std::string.
template <typename Value>
using TextKeyMap = std::unordered_map<std::string, Value, TextKeyHash, std::equal_to<>>;

}  // namespace

struct LocalizationMgr::Store {
  // Language name -> (key -> text).
  TextKeyMap<TextKeyMap<std::string>> m_AllLanguage;
  std::string currentLanguageName{toString(LanguageName::c_english)};
  // The device language seen at the last check, kept to notice a change; the game's own language
  // is currentLanguageName.
  engine::SystemLanguage currentSysLanguage = engine::SystemLanguage::Afrikaans;
  // Empty means that the game follows the device.
  std::optional<LanguageName> playerLanguage;
  engine::Event<> OnLocalLize;
};

LocalizationMgr::Store& LocalizationMgr::store() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  static Store state;
  return state;
}

engine::Event<>& LocalizationMgr::OnLocalLize() {
  return store().OnLocalLize;
}

void LocalizationMgr::Clear() {
  // Drops the texts only: the current language, the player's choice and the listeners stay.
  store().m_AllLanguage.clear();
}

bool LocalizationMgr::IsInit() {
  return !store().m_AllLanguage.empty();
}

std::string LocalizationMgr::GetCurrentLanguageName() {
  return store().currentLanguageName;
}

LanguageName LocalizationMgr::GetCurrentLanguageType() {
  // Every writer of currentLanguageName stores a LanguageName's text.
  return *languageNamed(store().currentLanguageName);
}

void LocalizationMgr::ChangeLanguage(LanguageName name) {
  // Changes the name alone. It raises no event and does not check that the language has a table.
  store().currentLanguageName = toString(name);
}

// A language without a table and a key without a text end the same way, with an error line and an
// empty result; no other language is tried.
std::optional<std::string> LocalizationMgr::GetString(std::string_view key) {
  const Store& state = store();
  if (const auto table = state.m_AllLanguage.find(state.currentLanguageName);
      table != state.m_AllLanguage.end()) {
    if (const auto text = table->second.find(key); text != table->second.end()) {
      return text->second;
    }
  }
  engine::log::errorf("{} 当前语言没有配置", key);
  return std::nullopt;
}

void LocalizationMgr::AddLanguage(std::string_view LanguageType, std::string_view key,
                                  std::string_view value) {
  auto& languages = store().m_AllLanguage;
  auto table = languages.find(LanguageType);
  if (table == languages.end()) {
    table = languages.emplace(std::string(LanguageType), TextKeyMap<std::string>{}).first;
    engine::log::infof("获取配置表语言类型{}", LanguageType);
  }
  // The first text added for a key wins; a later one is logged and dropped.
  if (table->second.contains(key)) {
    engine::log::infof("重复添加了语言key值-->key:{},value:{}", key, value);
    return;
  }
  table->second.emplace(std::string(key), std::string(value));
}

// Builds a new text for each language from an existing one: if originalKey holds "Level {}" and
// targetvalue is "5", targetKey gets "Level 5". A language that already has targetKey keeps its
// text.
void LocalizationMgr::DynamicAddKeyToAllLauguage(std::string_view originalKey,
                                                 std::string_view targetKey,
                                                 std::string_view targetvalue) {
  auto& languages = store().m_AllLanguage;
  for (const LanguageName language : AllLanguageNames) {
    const auto table = languages.find(toString(language));
    if (table != languages.end() && table->second.contains(targetKey)) {
      engine::log::infof("动态添加多语言:重复添加了语言key值-->key:{}", targetKey);
      continue;
    }
    std::optional<std::string> text;
    if (table != languages.end()) {
      if (const auto original = table->second.find(originalKey); original != table->second.end()) {
        try {
          text = fmt::format(fmt::runtime(original->second), targetvalue);
        } catch (const fmt::format_error&) {
          // A text that is no valid format string for one argument; reported below.
        }
      }
    }
    // The text is missing when the language has no table, lacks originalKey or holds a bad format
    // string. Past this check the table is therefore known to exist, which the emplace below
    // relies on.
    if (!text) {
      engine::log::errorf("动态添加多语言出错originalKey: {},targetKey:{},targetvalue:{}",
                          originalKey, targetKey, targetvalue);
      continue;
    }
    table->second.emplace(std::string(targetKey), std::move(*text));
  }
}

// Passing no language removes the choice but leaves the current language as it is until the next
// CheckSystemLanguage.
void LocalizationMgr::SetPlayerLanguage(std::optional<LanguageName> language) {
  store().playerLanguage = language;
  if (language) ChangeLanguage(*language);
}

void LocalizationMgr::CheckSystemLanguage(bool isFirst) {
  Store& state = store();
  const engine::SystemLanguage systemLanguage = engine::platform::systemLanguage();
  if (state.playerLanguage) {
    state.currentLanguageName = toString(*state.playerLanguage);
  } else if (const auto language = languageForSystemLanguage(systemLanguage)) {
    // A device language without a counterpart in the table leaves the current language unchanged.
    state.currentLanguageName = toString(*language);
  }
  // The game asks for every picture it builds: the line is written when the device's language
  // is new, not once per picture.
  if (systemLanguage == state.currentSysLanguage) {
    // The current language has already been set above, so a changed player choice takes effect
    // even on this path, without an event.
    return;
  }
  engine::log::infof("检测到当前的系统语言是{}", engine::toString(systemLanguage));
  // Stored before the event is raised, so a listener that calls this method again returns early
  // instead of raising it once more.
  state.currentSysLanguage = systemLanguage;
  if (!isFirst) {
    engine::log::infof("检测到需要动态切换语言{}", state.currentLanguageName);
    state.OnLocalLize.raise();
  }
}
