// tabledump [FILE]
//
// Prints a table file as one JSON object:
//   {"state": "<header state>", "buildId": "...", "rows": [{"ID": "...", ...}, ...]}
// "buildId" is the file's own (null when the header ends before it) and "rows" is present
// only when the header is OK. Without FILE it dumps the table the game ships with.
// Exit status: 0 for an OK table, 1 for a header that does not match this build, 2 when the
// file cannot be read or its body is damaged.

#include "engine/file_io.h"
#include "engine/platform.h"
#include "table/data_reader.h"
#include "table/memory_stream.h"
#include "table/table_error.h"
#include "table/table_schema.h"

#include <fmt/format.h>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::ordered_json rowsOf(const table::Table& config) {
  auto rows = nlohmann::ordered_json::array();
  for (const table::languageDefine& row : config.language) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const table::languageDefineField& field : table::languageDefineFields) {
      fields[std::string(field.name)] = row.*field.member;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

bool headerHasBuildId(tabfile::FileState state) {
  return state != tabfile::FileState::InvalidTag && state != tabfile::FileState::InvalidVersion;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    fmt::print(stderr, "usage: tabledump [FILE]\n");
    return 2;
  }
  // The shipped table lies in the game's files, which sit at one place relative to the
  // programs in an installed tree and in the build tree alike.
  const std::string path = argc == 2 ? std::string(argv[1])
                                     : (engine::platform::programFolder() /
                                        PICPUZZLE_CONTENT_FROM_PROGRAM / "resources/Config.bytes")
                                           .lexically_normal()
                                           .string();
  std::string error;
  const auto bytes = engine::files::readAll(path, &error);
  if (!bytes) {
    fmt::print(stderr, "tabledump: {}\n", error);
    return 2;
  }
  try {
    tabfile::MemoryStream stream(*bytes);
    tabfile::DataReader reader(stream);
    std::string buildId;
    const tabfile::FileState state = reader.ReadHeader(table::Table::GetBuildID(), &buildId);
    nlohmann::ordered_json dump;
    dump["state"] = tabfile::toString(state);
    dump["buildId"] = headerHasBuildId(state) ? nlohmann::ordered_json(buildId) : nullptr;
    if (state == tabfile::FileState::OK) {
      table::Table config;
      table::Table::Deserialize(config, reader);
      dump["rows"] = rowsOf(config);
    }
    fmt::print("{}\n", dump.dump(2));
    return state == tabfile::FileState::OK ? 0 : 1;
  } catch (const tabfile::TableError& failure) {
    fmt::print(stderr, "tabledump: {}: {}\n", path, failure.what());
    return 2;
  }
}
