#pragma once
// Facts about the device the game runs on: folders, platform identity, system language and
// screen size. Each can be overridden (command line, tests) before it is first read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's system language, as the operating system reports it. Afrikaans is the first
// value; Unknown stands for a language outside this list.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

// The language's English name ("Chinese (Simplified)" is written "ChineseSimplified").
std::string_view toString(SystemLanguage language);

enum class PlatformId { LinuxDesktop, Android, IOS };
std::string_view toString(PlatformId platform);

namespace platform {

SystemLanguage systemLanguage();
void setSystemLanguage(SystemLanguage language);
// Maps a POSIX locale name ("zh_TW.UTF-8", "pt_BR", "C") or a language tag ("zh-Hant-HK",
// "zh_Hans") to a system language. For Chinese a script subtag decides between Traditional
// and Simplified; without one, Taiwan, Hong Kong and Macao read Traditional.
SystemLanguage languageFromLocale(std::string_view locale);

// The platform the program was built for, unless set (tests stand in for a phone).
PlatformId platformId();
void setPlatformId(PlatformId platform);

// Where the installed application lies: on Android the package file, on iOS the app's data
// folder; on the desktop the folder that holds the streaming-assets folder, unless set.
std::filesystem::path applicationDataPath();
void setApplicationDataPath(std::filesystem::path path);

// The folder that holds the running program, where the operating system says (on Linux); the
// current folder where it does not.
std::filesystem::path programFolder();

// The writable per-app folder (created on first use).
std::filesystem::path persistentDataPath();
void setPersistentDataPath(std::filesystem::path path);
// Why nothing can be kept in that folder (it is a file, lies under a file, is read-only), or
// nothing when it is usable. Found once per folder; the engine says it on the terminal at
// start, so the writers that then fail need not say it again at every write.
const std::optional<std::string>& persistentDataProblem();
// Whether `file` lies in that folder while it is unusable: a failure to write it has been
// explained on the terminal already, and belongs in the log only.
bool inUnusableDataFolder(const std::filesystem::path& file);

// The read-only files shipped with the app.
std::filesystem::path streamingAssetsPath();
void setStreamingAssetsPath(std::filesystem::path path);

struct ScreenSize {
  int width;
  int height;
};
// The design screen the UI and the main camera are laid out for (1080 x 1920 unless set);
// backends scale it into their window. A size without area is refused with an error line.
ScreenSize screenSize();
void setScreenSize(ScreenSize size);

}  // namespace platform
}  // namespace engine
