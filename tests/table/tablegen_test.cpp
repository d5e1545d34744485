// The table generator: what it refuses, and that its file and its code belong together.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_command.h"
#include "schema.h"
#include "spreadsheet.h"
#include "table/data_reader.h"
#include "table/table_schema.h"
#include "table_file.h"

namespace {

// ID and 13 language columns, 14 cells in all. The tests below rely on the order: ID comes first,
// c_german last, and c_korean is cell 8 counting from 0.
const std::string kHeader =
    "ID\tc_english\tc_portuguese\tc_russian\tc_spanish\tc_chs\tc_cht\tc_japanese\tc_korean\t"
    "c_thai\tc_vietnamese\tc_indonesia\tc_french\tc_german";

// A row with the key and the same text in every language column.
std::string rowOf(std::string_view key, std::string_view text) {
  std::string line(key);
  // The 13 must match the number of language columns in kHeader, or the row is refused for its
  // cell count. No line end is added; callers append it.
  for (int i = 0; i < 13; ++i) {
    line += '\t';
    line += text;
  }
  return line;
}

// Parses against the generator's own column list; a refused text throws
// tablegen::SpreadsheetError.
std::vector<tablegen::SpreadsheetRow> parse(std::string_view text) {
  return tablegen::parseSpreadsheet(text, tablegen::languageColumns());
}

TEST(Tablegen, RefusesBadSpreadsheetsNamingTheLine) {
  struct Case {
    std::string name;
    std::string text;
    int line;
    std::string message;
  };
  // Cuts the header at its last tab, which drops c_german together with its separator.
  std::string withoutGerman = kHeader.substr(0, kHeader.rfind('\t'));
  const Case cases[] = {
      {"missing column", withoutGerman + "\n", 1, "missing column \"c_german\""},
      {"duplicate column", kHeader + "\tc_chs\n", 1, "duplicate column \"c_chs\""},
      {"unknown column", kHeader + "\tc_klingon\n", 1, "unknown column \"c_klingon\""},
      {"too few cells", kHeader + "\n" + rowOf("a", "x") + "\n\n" + "b\tonly\n", 4,
       "the row has 2 cells; the header has 14"},
      {"too many cells", kHeader + "\n" + rowOf("a", "x") + "\textra\n", 2,
       "the row has 15 cells; the header has 14"},
      {"empty key", kHeader + "\n" + rowOf("", "x") + "\n", 2, "the row has an empty ID"},
      {"padded key", kHeader + "\n" + rowOf("start ", "x") + "\n", 2,
       "the ID \"start \" starts or ends with white space"},
      {"duplicate key",
       kHeader + "\n" + rowOf("a", "x") + "\n" + rowOf("b", "y") + "\n" + rowOf("a", "z") + "\n", 4,
       "duplicate ID \"a\" (first on line 2)"},
      {"not UTF-8", kHeader + "\n" + rowOf("a", "caf\xE9") + "\n", 2,
       "the line is not valid UTF-8"},
      {"empty", "", 1, "the spreadsheet is empty: the first line must name the columns"},
  };
  for (const Case& c : cases) {
    // The failure after parse is reached only when nothing was thrown. It does not stop the loop,
    // so the remaining cases still run.
    try {
      parse(c.text);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const tablegen::SpreadsheetError& refusal) {
      EXPECT_EQ(refusal.line(), c.line) << c.name;
      EXPECT_EQ(refusal.what(), c.message) << c.name;
    }
  }
}

TEST(Tablegen, AcceptsReorderedColumnsCrlfAByteOrderMarkAndKeepsCellsAsWritten) {
  std::string header = kHeader;
  // Removes the three characters "ID" and tab, leaving c_english as the first column.
  header.replace(0, 3, "");  // move ID to the end
  header += "\tID";
  // 12 tabs plus the one before "greeting" make 13, hence 14 cells: the English text, 12 empty
  // ones and the ID. The doubled backslash puts a backslash and an n in the cell, not a line
  // break.
  std::string line = std::string("Hello\\nthere") + std::string(12, '\t') + "\tgreeting";
  const auto rows = parse("\xEF\xBB\xBF" + header + "\r\n" + line + "\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].line, 2);
  // Cells come back in the fixed order, ID first and then the languages, wherever the columns
  // stood in the sheet.
  EXPECT_EQ(rows[0].cells[0], "greeting");
  EXPECT_EQ(rows[0].cells[1], "Hello\\nthere");
  EXPECT_EQ(rows[0].cells[2], "");
}

TEST(Tablegen, TableFileCarriesTheBuildIdOfTheGeneratedCodeAndReadsBack) {
  // Compares the id the linked generator computes with the one compiled into the table code;
  // ReadHeader below is given the latter.
  EXPECT_EQ(tablegen::buildId(), table::Table::GetBuildID());

  std::string withEmptyKorean = rowOf("greeting", "Hi");
  const auto rows = parse(kHeader + "\n" + withEmptyKorean + "\n" + rowOf("bye", "Bye") + "\n");
  // Edits a copy so that rows still has the Korean "Hi". The two files then differ by one field: 4
  // bytes of tag, 4 of length and 2 of text. The row length and checksum change in value but not
  // in width.
  auto edited = rows;
  edited[0].cells[8].clear();  // c_korean
  const auto file = tablegen::buildTableFile(edited);

  tabfile::MemoryStream stream(file);
  tabfile::DataReader reader(stream);
  // The header must be read first, since it leaves the reader at the start of the table that
  // Deserialize expects.
  ASSERT_EQ(reader.ReadHeader(table::Table::GetBuildID()), tabfile::FileState::OK);
  table::Table config;
  table::Table::Deserialize(config, reader);
  ASSERT_EQ(config.language.size(), 2u);
  EXPECT_EQ(config.language[0].ID, "greeting");
  EXPECT_EQ(config.language[0].c_german, "Hi");
  // A field left out of the file reads back as an empty string, the same as the cleared cell.
  EXPECT_EQ(config.language[0].c_korean, "");
  EXPECT_EQ(config.language[1].c_korean, "Bye");
  // The empty cell is left out of the file rather than written empty.
  EXPECT_EQ(tablegen::buildTableFile(rows).size() - file.size(), 4u + 4u + 2u);
}

// The build fails clearly: a refused spreadsheet gives a non-zero exit and "file:line:" on
// stderr, and writes nothing.
TEST(Tablegen, CommandLineRefusalExitsNonZeroWithTheLineNumber) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tablegen_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto sheet = dir / "language.tsv";
  std::ofstream(sheet) << kHeader << "\n"
                       << rowOf("a", "x") << "\n"
                       << "a\tb\n";
  // The arguments are the sheet, then the three outputs: table file, header and source. Standard
  // error is merged in because the refusal is printed there.
  const std::string command = std::string(PICPUZZLE_TABLEGEN) + " " + sheet.string() + " " +
                              (dir / "Config.bytes").string() + " " + (dir / "t.h").string() + " " +
                              (dir / "t.cpp").string() + " 2>&1";
  const auto result = testsupport::runCommand(command);
  EXPECT_EQ(result.exitCode, 1);
  // Searches from the file name onwards, as the directory in front of it changes with each run.
  EXPECT_NE(result.output.find("language.tsv:3: the row has 2 cells; the header has 14"),
            std::string::npos)
      << result.output;
  // Has to be checked before the directory is removed, or it would hold whatever the tool did.
  EXPECT_FALSE(std::filesystem::exists(dir / "Config.bytes"));
  std::filesystem::remove_all(dir);
}

}  // namespace
