// soundgen: synthesises the game's sounds and the framework's into the resource store folder
// given on the command line. The same program always makes the same files.

#include "audio_encoding.h"
#include "effects.h"
#include "engine/file_io.h"
#include "framework_sounds.h"
#include "music.h"

#include <fmt/format.h>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Puts one encoded sound at its place below the resources folder, creating the folders on the way.
// Either failure is thrown as a std::runtime_error, so main needs only one handler.
void writeResource(const std::filesystem::path& resourcesDir, std::string_view file,
                   const std::vector<std::uint8_t>& bytes) {
  // The bytes of the name are taken as UTF-8. Built from plain chars, the path would use the
  // platform's narrow encoding, which on Windows can garble the Chinese names.
  const std::filesystem::path path = resourcesDir / std::u8string(file.begin(), file.end());
  std::error_code ec;
  // A folder that exists already is no error here, so sounds sharing a folder can each make this
  // call.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder " + path.parent_path().string() + ": " +
                             ec.message());
  }
  std::string error;
  if (!engine::files::writeAtomically(path, bytes, &error)) throw std::runtime_error(error);
}

}  // namespace

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  if (argc != 2) {
    fmt::print(stderr, "usage: soundgen <resources folder>\n");
    return 2;
  }
  try {
    const std::filesystem::path resourcesDir = argv[1];
    // Each sound is made and encoded before its write begins. The first exception ends the run,
    // leaving the files written before it in place.
    writeResource(resourcesDir, "测试版音乐/音效/正确.wav",
                  soundgen::encodeWav(soundgen::rightChime()));
    writeResource(resourcesDir, "测试版音乐/音效/错误.wav",
                  soundgen::encodeWav(soundgen::wrongBonk()));
    writeResource(resourcesDir, "测试版音乐/音效/翻牌完成.wav",
                  soundgen::encodeWav(soundgen::boardSolved()));
    writeResource(resourcesDir, "测试版音乐/音效/胜利.wav",
                  soundgen::encodeWav(soundgen::winFanfare()));
    writeResource(resourcesDir, "测试版音乐/音效/失败.wav",
                  soundgen::encodeWav(soundgen::lossPhrase()));
    writeResource(resourcesDir, "Music/BK/bgm.ogg",
                  soundgen::encodeOggVorbis(soundgen::backgroundMusic()));
    // The framework's sounds, by the names its sound manager plays them by.
    for (const auto& s : soundgen::frameworkSounds()) {
      // The extension must agree with the encoder picked below: an entry named x becomes
      // Sounds/x.ogg if it is music and Sounds/x.wav otherwise.
      const std::string file = "Sounds/" + std::string(s.name) + (s.music ? ".ogg" : ".wav");
      writeResource(resourcesDir, file,
                    s.music ? soundgen::encodeOggVorbis(s.sound) : soundgen::encodeWav(s.sound));
    }
  } catch (const std::exception& e) {
    fmt::print(stderr, "soundgen: {}\n", e.what());
    return 1;
  }
  return 0;
}
