#pragma once
// ExcelDataMgr: loads the config-table file (the resource-store text asset "Config") once per
// process and feeds its language rows into the language store.

#include <cstdint>
#include <memory>
#include <span>

#include "core/singleton.h"
#include "table/table_schema.h"

class ExcelDataMgr : public Game::Singleton<ExcelDataMgr> {
 public:
  // The table of the last load; null before the first one.
  const table::Table* Config() const noexcept { return config.get(); }

  // Loads the asset "Config" (tabfile::MissingAsset when the store has none) and reads it
  // with LoadConfig.
  void InitData();

  // Reads a whole table file. The new, empty table is in Config() at once. A header that
  // does not match this build (tag, version, build id or digest) logs "combine file crack!"
  // and leaves the table empty; otherwise the rows are read and ProcessLanguage runs. A
  // read error (tabfile::TableError) propagates, leaving the rows read before it in Config()
  // and the language store untouched.
  void LoadConfig(std::span<const std::uint8_t> bytes);

  // Adds every row's text to the language store: row by row in file order, and within a row
  // every language in LanguageName order, under the row's ID.
  void ProcessLanguage();

 protected:
  void OnInit() override;

 private:
  std::unique_ptr<table::Table> config;
};
