#pragma once
// Reads a table file the way the game does: header against this build, then the body.

#include "table/data_reader.h"
#include "table/memory_stream.h"
#include "table/table_error.h"
#include "table/table_schema.h"

#include <memory>
#include <span>

namespace fuzz {

inline std::unique_ptr<table::Table> readTable(std::span<const std::uint8_t> bytes) {
  tabfile::MemoryStream stream(bytes);
  tabfile::DataReader reader(stream);
  auto config = std::make_unique<table::Table>();
  try {
    if (reader.ReadHeader(table::Table::GetBuildID()) != tabfile::FileState::OK) return nullptr;
    table::Table::Deserialize(*config, reader);
  } catch (const tabfile::TableError&) {
    return nullptr;
  }
  return config;
}

}  // namespace fuzz
