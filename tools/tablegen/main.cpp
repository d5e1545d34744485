// tablegen SPREADSHEET TABLE_FILE SCHEMA_HEADER SCHEMA_SOURCE
//
// Compiles the language spreadsheet into the binary table file and writes the table code that
// reads it. A file whose content would not change is left alone, so a change of texts alone
// rebuilds no code.

#include "code_generator.h"
#include "engine/file_io.h"
#include "schema.h"
#include "spreadsheet.h"
#include "table_file.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::span<const std::uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes `bytes` unless the file holds them already; false (with a message) on failure.
bool writeIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (const auto existing = engine::files::readAll(path);
      existing && std::equal(existing->begin(), existing->end(), bytes.begin(), bytes.end())) {
    return true;
  }
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::string error;
  if (!engine::files::writeAtomically(path, bytes, &error)) {
    fmt::print(stderr, "tablegen: {}\n", error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  if (argc != 5) {
    fmt::print(stderr, "usage: tablegen SPREADSHEET TABLE_FILE SCHEMA_HEADER SCHEMA_SOURCE\n");
    return 2;
  }
  const std::filesystem::path spreadsheetPath = argv[1];
  std::string error;
  const auto spreadsheet = engine::files::readAll(spreadsheetPath, &error);
  if (!spreadsheet) {
    fmt::print(stderr, "tablegen: {}\n", error);
    return 1;
  }
  std::vector<tablegen::SpreadsheetRow> rows;
  try {
    const std::string_view text(reinterpret_cast<const char*>(spreadsheet->data()),
                                spreadsheet->size());
    rows = tablegen::parseSpreadsheet(text, tablegen::languageColumns());
  } catch (const tablegen::SpreadsheetError& refusal) {
    fmt::print(stderr, "tablegen: {}:{}: {}\n", spreadsheetPath.string(), refusal.line(),
               refusal.what());
    return 1;
  }
  const bool written = writeIfChanged(argv[2], tablegen::buildTableFile(rows)) &&
                       writeIfChanged(argv[3], asBytes(tablegen::generateHeader())) &&
                       writeIfChanged(argv[4], asBytes(tablegen::generateSource()));
  return written ? 0 : 1;
}
