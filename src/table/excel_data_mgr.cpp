/*
 * Loads the config table and passes its texts on to LocalizationMgr. First use runs OnInit, which
 * fetches the asset and hands its bytes to LoadConfig; that checks the header, fills the table and
 * then runs ProcessLanguage over the rows.
 */
#include "table/excel_data_mgr.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "localization/localization_mgr.h"
#include "table/data_reader.h"
#include "table/memory_stream.h"
#include "table/table_error.h"

namespace {

using Column = std::string table::languageDefine::*;

// The row field of each language, in LanguageName order; null where the row has none.
std::array<Column, AllLanguageNames.size()> languageColumns() {
  std::array<Column, AllLanguageNames.size()> columns{};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Matches by name, so the row's fields may be declared in a different order from the
    // languages.
    const auto field =
        std::find_if(table::languageDefineFields.begin(), table::languageDefineFields.end(),
                     [&](const table::languageDefineField& f) {
                       return f.name == toString(AllLanguageNames[i]);
                     });
    columns[i] = field == table::languageDefineFields.end() ? nullptr : field->member;
  }
  return columns;
}

}  // namespace

void ExcelDataMgr::OnInit() {
  InitData();
}

void ExcelDataMgr::InitData() {
  // Held until the load is over: the reader reads the asset's bytes in place.
  const auto asset = engine::Engine::current().resources().load<engine::TextAsset>("Config");
  if (!asset) {
    throw tabfile::MissingAsset(
        "The config table, the text asset \"Config\", is not in the resource store");
  }
  LoadConfig(asset->bytes());
}

void ExcelDataMgr::LoadConfig(std::span<const std::uint8_t> bytes) {
  tabfile::MemoryStream stream(bytes);
  tabfile::DataReader reader(stream);
  // Replaced before the header check, so a failed load leaves no rows of an earlier one. This
  // destroys the old table: pointers taken from Config() before are invalid from here on.
  config = std::make_unique<table::Table>();
  if (reader.ReadHeader(table::Table::GetBuildID()) != tabfile::FileState::OK) {
    engine::log::info("combine file crack!");
    return;
  }
  table::Table::Deserialize(*config, reader);
  ProcessLanguage();
}

void ExcelDataMgr::ProcessLanguage() {
  // This method is public and may be called before any load.
  if (!config) {
    return;
  }
  // Looked up once, so the loop over the rows does no name searches.
  const auto columns = languageColumns();
  for (const table::languageDefine& row : config->language) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string_view language = toString(AllLanguageNames[i]);
      if (columns[i] == nullptr) {
        engine::log::errorf("多语言获取反射字段失败-->{}", language);
        break;
      }
      LocalizationMgr::AddLanguage(language, row.ID, row.*columns[i]);
    }
  }
}
