// desktopgen desktop|metainfo SPREADSHEET TEMPLATE OUT
//
// Writes the game's desktop entry or its AppStream metadata from TEMPLATE, with the names and
// descriptions in every language the game speaks, taken from its language spreadsheet.

#include "engine/file_io.h"
#include "schema.h"
#include "spreadsheet.h"
#include "translations.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

std::string readText(const char* path) {
  std::string error;
  const auto bytes = engine::files::readAll(path, &error);
  if (!bytes) throw std::runtime_error(error);
  return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

}  // namespace

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  const std::string_view kind = argc == 5 ? argv[1] : "";
  if (kind != "desktop" && kind != "metainfo") {
    fmt::print(stderr, "usage: desktopgen desktop|metainfo SPREADSHEET TEMPLATE OUT\n");
    return 2;
  }
  try {
    const std::string sheet = readText(argv[2]);
    const auto rows = tablegen::parseSpreadsheet(sheet, tablegen::languageColumns());
    const std::string text = desktopgen::fillTemplate(
        readText(argv[3]),
        kind == "desktop" ? desktopgen::Format::DesktopEntry : desktopgen::Format::AppStream, rows);
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!engine::files::writeAtomically(argv[4], {bytes, text.size()}, &error)) {
      throw std::runtime_error(error);
    }
  } catch (const tablegen::SpreadsheetError& refusal) {
    fmt::print(stderr, "desktopgen: {}:{}: {}\n", argv[2], refusal.line(), refusal.what());
    return 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "desktopgen: {}: {}\n", argv[3], e.what());
    return 1;
  }
  return 0;
}
