/*
 * Reads bytes from one of two sources behind a shared private reader, and decodes them when text
 * is wanted. The raw file functions report errors through a string and do not log; the public
 * wrappers built on them do the logging.
 */
#include "core/file_helper.h"

#include "core/text_decoding.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <span>

namespace Game {

namespace {

// The bytes of a resource-store text asset; nothing (and no log line) when there is none.
std::optional<std::vector<std::uint8_t>> resourceBytes(std::string_view path) {
  auto& store = engine::Engine::current().resources();
  // Asking first keeps an absent asset from reaching load, so it is reported by the null result
  // alone.
  if (!store.exists(engine::AssetKind::TextAsset, path)) return std::nullopt;
  auto asset = store.load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  // The bytes are copied out, so the result does not depend on the asset staying loaded.
  return std::vector<std::uint8_t>(asset->bytes().begin(), asset->bytes().end());
}

// `operation` is the public method's name, used only in the warning, so the log shows which call
// failed.
std::optional<std::vector<std::uint8_t>> readBytes(std::string_view filePath,
                                                   FileHelper::LoadType loadType,
                                                   std::string_view operation) {
  if (filePath.empty()) return std::nullopt;
  switch (loadType) {
    case FileHelper::LoadType::Resource:
      return resourceBytes(filePath);
    case FileHelper::LoadType::IO: {
      std::string error;
      auto bytes = FileHelper::ReadFile(filePath, &error);
      if (!bytes) {
        // The detailed reason goes out at info level, followed by a warning with the path and
        // source.
        engine::log::info(error);
        engine::log::warningf("FileLoader : {}() failed! filePath = {}, loadType = {}", operation,
                              filePath, toString(loadType));
      }
      return bytes;
    }
  }
  // Reached only with a value outside the enum, which then reads as nothing.
  return std::nullopt;
}

}  // namespace

std::string_view toString(FileHelper::LoadType type) {
  switch (type) {
    case FileHelper::LoadType::Resource:
      return "Resource";
    case FileHelper::LoadType::IO:
      return "IO";
  }
  return "unknown";
}

std::optional<std::vector<std::uint8_t>> FileHelper::ReadFile(std::string_view path,
                                                              std::string* error) {
  // A file beyond the size limit fails here, before any decoding.
  return engine::files::readAll(engine::files::pathFromUtf8(path), error, kMaxReadBytes);
}

std::optional<std::vector<std::uint8_t>> FileHelper::ReadBytes(std::string_view filePath,
                                                               LoadType loadType) {
  return readBytes(filePath, loadType, "ReadBytes");
}

std::optional<std::string> FileHelper::ReadText(std::string_view filePath, LoadType loadType) {
  auto bytes = readBytes(filePath, loadType, "ReadText");
  // Only a failed read stops here: an empty file gives an engaged, empty byte vector and goes on
  // to the decoder.
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

bool FileHelper::WriteFile(std::string_view path, std::string_view content, std::string* error) {
  // The bytes are viewed in place and their length is passed along, so embedded zero bytes are
  // written too.
  const auto* data = reinterpret_cast<const std::uint8_t*>(content.data());
  return engine::files::writeAtomically(engine::files::pathFromUtf8(path),
                                        std::span<const std::uint8_t>(data, content.size()), error);
}

bool FileHelper::WriteText(std::string_view text, std::string_view path) {
  // Empty text is refused only here; WriteFile passes empty content on to the atomic write.
  if (text.empty() || path.empty()) return false;
  std::string error;
  if (WriteFile(path, text, &error)) return true;
  engine::log::info(error);
  engine::log::warningf("FileLoader : WriteText() failed! filePath = {}", path);
  return false;
}

}  // namespace Game
