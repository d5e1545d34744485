/*
 * Feeds one-row spreadsheets to fillTemplate and checks the text it returns for desktop entries
 * and for AppStream XML. The row comes from oneRow, whose cells after the English one hold column
 * names, so a translation taken from the wrong column shows up by name. The expectations look at
 * fragments and prefixes of the output, not at the whole text.
 */
#include "translations.h"

#include "schema.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A spreadsheet of one row, its cells from `english` and then one per other language: the
// language's column name, so each line shows which column it came from.
std::vector<tablegen::SpreadsheetRow> oneRow(const std::string& key, const std::string& english) {
  tablegen::SpreadsheetRow row{2, {key, english}};
  const auto columns = tablegen::languageColumns();
  // Cells 0 and 1 are the key and the English text, so the names start at column 2 and stay in
  // step with languageColumns().
  for (std::size_t i = 2; i < columns.size(); ++i) row.cells.emplace_back(columns[i].name);
  return {row};
}

using desktopgen::fillTemplate;
using desktopgen::Format;

TEST(DesktopTranslations, EveryLanguageGetsItsMarkedLine) {
  const auto rows = oneRow("game_title", "Spot It!");
  const std::string desktop =
      fillTemplate("[Desktop Entry]\nName=@game_title@\nExec=x\n", Format::DesktopEntry, rows);
  EXPECT_NE(desktop.find("[Desktop Entry]\nName=Spot It!\nName[pt]=c_portuguese\n"),
            std::string::npos)
      << desktop;
  EXPECT_NE(desktop.find("\nName[zh_CN]=c_chs\nName[zh_TW]=c_cht\n"), std::string::npos);
  // German comes last, and the template's next line must follow it directly.
  EXPECT_NE(desktop.find("\nName[de]=c_german\nExec=x\n"), std::string::npos) << desktop;

  const std::string xml = fillTemplate("  <name>@game_title@</name>\n", Format::AppStream, rows);
  EXPECT_NE(xml.find("  <name>Spot It!</name>\n  <name xml:lang=\"pt\">c_portuguese</name>\n"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<name xml:lang=\"zh-Hant\">c_cht</name>"), std::string::npos);
}

TEST(DesktopTranslations, TextsAreEscapedForTheirFormat) {
  const auto rows = oneRow("k", "Cats & <dogs>\t\"too\"");
  // The tab stays as it is in XML; the desktop entry below writes it as a backslash and a t.
  EXPECT_EQ(fillTemplate("<p>@k@</p>\n", Format::AppStream, rows).substr(0, 53),
            "<p>Cats &amp; &lt;dogs&gt;\t&quot;too&quot;</p>\n<p xml");
  EXPECT_EQ(fillTemplate("C=@k@\n", Format::DesktopEntry, rows).substr(0, 25),
            "C=Cats & <dogs>\\t\"too\"\nC[");
}

TEST(DesktopTranslations, LanguagesListsEveryColumn) {
  const std::string xml = fillTemplate("<languages>\n  @languages@\n</languages>\n",
                                       Format::AppStream, oneRow("k", "x"));
  EXPECT_NE(xml.find("<languages>\n  <lang>en</lang>\n  <lang>pt</lang>\n"), std::string::npos);
  EXPECT_NE(xml.find("  <lang>de</lang>\n</languages>\n"), std::string::npos) << xml;
}

TEST(DesktopTranslations, AnUnknownRowOrNoPlaceForTheMarkIsRefused) {
  const auto rows = oneRow("k", "x");
  // The first names a row the sheet lacks; the second has a known key but no `Name=` or tag to
  // carry a language.
  for (const char* templ : {"a\nName=@nope@\n", "@k@\n"}) {
    EXPECT_THROW(fillTemplate(templ, Format::DesktopEntry, rows), std::runtime_error) << templ;
  }
  // A lone @ with no closing one is plain text.
  EXPECT_NO_THROW(fillTemplate("no key, mail@example.org\n", Format::DesktopEntry, rows));
}

}  // namespace
