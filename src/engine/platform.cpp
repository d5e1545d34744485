/*
 * Answers questions about the program's surroundings: its language, platform, folders and
 * design-screen size. The answers sit in one process-wide record that the setters write and the
 * getters read. The language and the data folder are worked out from environment variables at the
 * first request and then kept, so a setter called earlier prevents the lookup and a later change
 * of the variables goes unseen. The verdict on whether the data folder can be used is kept as
 * well, until another folder is set.
 */
#include "engine/platform.h"

#include "engine/file_io.h"
#include "engine/log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Indexed by the numeric value of SystemLanguage in toString, so the order here must follow the
// enum's: a name added or moved in one place has to be added or moved in the other.
constexpr std::array<std::string_view, 43> kLanguageNames = {"Afrikaans",
                                                             "Arabic",
                                                             "Basque",
                                                             "Belarusian",
                                                             "Bulgarian",
                                                             "Catalan",
                                                             "Chinese",
                                                             "Czech",
                                                             "Danish",
                                                             "Dutch",
                                                             "English",
                                                             "Estonian",
                                                             "Faroese",
                                                             "Finnish",
                                                             "French",
                                                             "German",
                                                             "Greek",
                                                             "Hebrew",
                                                             "Hungarian",
                                                             "Icelandic",
                                                             "Indonesian",
                                                             "Italian",
                                                             "Japanese",
                                                             "Korean",
                                                             "Latvian",
                                                             "Lithuanian",
                                                             "Norwegian",
                                                             "Polish",
                                                             "Portuguese",
                                                             "Romanian",
                                                             "Russian",
                                                             "SerboCroatian",
                                                             "Slovak",
                                                             "Slovenian",
                                                             "Spanish",
                                                             "Swedish",
                                                             "Thai",
                                                             "Turkish",
                                                             "Ukrainian",
                                                             "Vietnamese",
                                                             "ChineseSimplified",
                                                             "ChineseTraditional",
                                                             "Unknown"};

// An empty optional or an empty path means that nothing has been set or worked out yet, and the
// getters use that to decide whether to fall back or detect.
struct Facts {
  std::optional<SystemLanguage> language;
  std::filesystem::path dataPath;
  // Two layers, three states: the outer one empty means the folder has not been checked, the inner
  // one empty means it was checked and no problem was found, and a string is the reason it cannot
  // be used.
  std::optional<std::optional<std::string>> dataProblem;
  std::filesystem::path streamingPath;
  std::filesystem::path applicationPath;
  std::optional<PlatformId> platform;
  platform::ScreenSize screen{1080, 1920};
};

// A local static is built at the first call, so the record is ready even for code that runs during
// another file's static initialisation.
Facts& facts() {
  static Facts f;
  return f;
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/player
// the result is /home/player/.local/share/picpuzzle; the temporary folder is the last resort.
std::filesystem::path defaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "picpuzzle";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "picpuzzle";
  }
  return std::filesystem::temp_directory_path() / "picpuzzle";
}

SystemLanguage languageFromEnvironment() {
  // The order is the POSIX precedence. The first variable that is not empty decides even when its
  // language is not recognised: LC_ALL=C with LANG=fr_FR gives Unknown, not French.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) return platform::languageFromLocale(v);
  }
  return SystemLanguage::Unknown;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form of std::equal also compares lengths, so a mere prefix does not match.
  // The casts are needed because std::tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Chinese by its subtags ("_Hant_HK", "-TW"): a script subtag decides; without one, the
// territories that write Traditional Chinese do.
SystemLanguage chineseFromSubtags(std::string_view subtags) {
  // Only remembered, not returned at once, because a script subtag further on still overrules the
  // territory.
  std::optional<SystemLanguage> byRegion;
  while (!subtags.empty()) {
    // The caller passes either nothing or text that starts with a separator. Removing it on each
    // pass also guarantees progress when a subtag is empty, as in "__TW".
    subtags.remove_prefix(1);  // the separator
    const std::string_view subtag = subtags.substr(0, subtags.find_first_of("_-"));
    subtags.remove_prefix(subtag.size());
    // A script ends the search, so "_Hans_HK" is Simplified although HK alone would give
    // Traditional.
    if (equalsIgnoringCase(subtag, "Hant")) return SystemLanguage::ChineseTraditional;
    if (equalsIgnoringCase(subtag, "Hans")) return SystemLanguage::ChineseSimplified;
    for (std::string_view traditional : {"TW", "HK", "MO"}) {
      if (!byRegion && equalsIgnoringCase(subtag, traditional)) {
        byRegion = SystemLanguage::ChineseTraditional;
      }
    }
  }
  // Plain "zh" and "zh_CN" both end here with no region remembered, and so read as Simplified.
  return byRegion.value_or(SystemLanguage::ChineseSimplified);
}

}  // namespace

std::string_view toString(SystemLanguage language) {
  auto i = static_cast<std::size_t>(language);
  // The bounds check covers values outside the enum; a negative one turns into a huge index and
  // also reads as "Unknown".
  return i < kLanguageNames.size() ? kLanguageNames[i] : "Unknown";
}

std::string_view toString(PlatformId platform) {
  switch (platform) {
    case PlatformId::Android:
      return "Android";
    case PlatformId::IOS:
      return "IOS";
    case PlatformId::LinuxDesktop:
      // Leaves the switch for the shared return below, which also answers for a value that matches
      // no case.
      break;
  }
  return "LinuxDesktop";
}

namespace platform {

SystemLanguage systemLanguage() {
  // Unknown is stored like any other result, so an unrecognised environment is not searched again.
  if (!facts().language) facts().language = languageFromEnvironment();
  return *facts().language;
}

void setSystemLanguage(SystemLanguage language) {
  facts().language = language;
}

SystemLanguage languageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier" (POSIX) or "ll-Ssss-CC" (BCP 47): the language, then a script
  // and a territory, each optional.
  auto cut = locale.find_first_of(".@");
  // With neither mark present, cut is npos and substr keeps the whole text. "pt_BR.UTF-8" becomes
  // the tag "pt_BR" and then the language "pt".
  std::string_view tag = locale.substr(0, cut);
  std::string_view lang = tag.substr(0, tag.find_first_of("_-"));
  // Chinese is handled before the table because its code alone does not tell the two scripts
  // apart.
  if (lang == "zh") return chineseFromSubtags(tag.substr(lang.size()));
  // Several codes may lead to one language: "iw" and "in" are the older codes for Hebrew and
  // Indonesian, and Norwegian has three.
  static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
      {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
      {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
      {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
      {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
      {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
      {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
      {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
      {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
      {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
      {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
      {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
      {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
      {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
      {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
      {"vi", SystemLanguage::Vietnamese},
  };
  for (auto [code, language] : kCodes) {
    // An exact comparison, so the code has to be in lower case and of two letters to match.
    if (lang == code) return language;
  }
  return SystemLanguage::Unknown;
}

PlatformId platformId() {
  // A platform that was set wins over the one compiled for; IOS can be answered only this way.
  if (facts().platform) return *facts().platform;
#if defined(__ANDROID__)
  return PlatformId::Android;
#else
  return PlatformId::LinuxDesktop;
#endif
}

void setPlatformId(PlatformId platform) {
  facts().platform = platform;
}

std::filesystem::path applicationDataPath() {
  if (!facts().applicationPath.empty()) return facts().applicationPath;
  // Without a path of its own this is the folder that holds the streaming assets: /game/assets
  // gives /game. If neither was set, the result is empty.
  return facts().streamingPath.parent_path();
}

void setApplicationDataPath(std::filesystem::path path) {
  facts().applicationPath = std::move(path);
}

std::filesystem::path programFolder() {
  std::error_code ec;
  // On Linux this link names the running executable, so the result does not depend on the folder
  // the program was started from. The error_code form reports failure without throwing, which lets
  // the current folder stand in.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return program.parent_path();
  return std::filesystem::current_path(ec);
}

std::filesystem::path persistentDataPath() {
  if (facts().dataPath.empty()) facts().dataPath = defaultDataPath();
  std::error_code ignored;
  // Repeated on each call, so a folder removed while the program runs is made again. A failure is
  // ignored here; persistentDataProblem is where callers learn about an unusable folder.
  std::filesystem::create_directories(facts().dataPath, ignored);
  return facts().dataPath;
}

void setPersistentDataPath(std::filesystem::path path) {
  facts().dataPath = std::move(path);
  // The old verdict belonged to the previous folder, so the next question must check afresh. An
  // empty path brings the default folder back at the next request.
  facts().dataProblem.reset();
}

// Checks once per folder and keeps the answer. The reference points into the shared record, so it
// must not be used after setPersistentDataPath, which discards what it refers to.
const std::optional<std::string>& persistentDataProblem() {
  if (!facts().dataProblem) facts().dataProblem = files::unusableFolderReason(persistentDataPath());
  return *facts().dataProblem;
}

bool inUnusableDataFolder(const std::filesystem::path& file) {
  // Matches only files directly in the folder, not those in its subfolders, and compares the paths
  // as written without resolving links.
  return persistentDataProblem().has_value() && file.parent_path() == persistentDataPath();
}

std::filesystem::path streamingAssetsPath() {
  return facts().streamingPath;
}

void setStreamingAssetsPath(std::filesystem::path path) {
  facts().streamingPath = std::move(path);
}

ScreenSize screenSize() {
  return facts().screen;
}
// Both sides must be above zero, since Camera divides by the width and by the height.
void setScreenSize(ScreenSize size) {
  facts().screen = size;
}

}  // namespace platform
}  // namespace engine
