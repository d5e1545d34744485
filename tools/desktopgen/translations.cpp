/*
 * Expands a template line by line, turning each line with an "@KEY@" mark into one line per
 * language. The key selects a spreadsheet row, the language table selects the cell in that row,
 * and the text is escaped for the output format before it replaces the mark. English keeps the
 * line's own form, while the other languages get a language mark inserted before the text. Rows
 * must have been parsed with tablegen::languageColumns(), because cell positions are looked up in
 * that list.
 */
#include "translations.h"

#include "schema.h"

#include <fmt/format.h>
#include <array>
#include <stdexcept>

namespace desktopgen {

namespace {

// The language code each spreadsheet column is known by on the desktop (an XDG locale name
// in the desktop entry, a BCP 47 tag in AppStream), English first.
struct Language {
  std::string_view column, locale, tag;
};
// The order here is the order of the output lines. English must stay first: fillTemplate leaves
// the first entry unmarked, as the default text.
constexpr std::array kLanguages = {
    Language{"c_english", "en", "en"},     Language{"c_portuguese", "pt", "pt"},
    Language{"c_russian", "ru", "ru"},     Language{"c_spanish", "es", "es"},
    Language{"c_chs", "zh_CN", "zh-Hans"}, Language{"c_cht", "zh_TW", "zh-Hant"},
    Language{"c_japanese", "ja", "ja"},    Language{"c_korean", "ko", "ko"},
    Language{"c_thai", "th", "th"},        Language{"c_vietnamese", "vi", "vi"},
    Language{"c_indonesia", "id", "id"},   Language{"c_french", "fr", "fr"},
    Language{"c_german", "de", "de"},
};

// The position found also serves as the index into a row's cells. A miss means this table and the
// schema disagree, not that the input is bad, hence logic_error.
std::size_t columnIndex(std::string_view name) {
  const auto columns = tablegen::languageColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return i;
  }
  throw std::logic_error(fmt::format("the spreadsheet has no column {}", name));
}

// AppStream text becomes XML, so "A & B" turns into "A &amp; B". In a desktop entry only tabs are
// rewritten, as a backslash and "t".
std::string escaped(std::string_view text, Format format) {
  std::string out;
  for (char c : text) {
    if (format == Format::AppStream) {
      switch (c) {
        case '&':
          out += "&amp;";
          continue;
        case '<':
          out += "&lt;";
          continue;
        case '>':
          out += "&gt;";
          continue;
        case '"':
          out += "&quot;";
          continue;
        default:
          break;
      }
    } else if (c == '\t') {
      out += "\\t";
      continue;
    }
    out += c;  // the spreadsheet's "\n" is the desktop entry's line break too
  }
  return out;
}

// The line with its English text replaced by `text` and marked as `language`'s.
std::string translatedLine(std::string_view line, std::size_t at, std::size_t end,
                           const std::string& text, const Language* language, Format format,
                           int lineNumber) {
  std::string before(line.substr(0, at));
  if (language) {
    // Name=@KEY@ -> Name[fr]=...;  <name>@KEY@</name> -> <name xml:lang="fr">...</name>
    const std::size_t mark = format == Format::DesktopEntry ? before.rfind('=') : before.rfind('>');
    // The search runs backwards to find the mark nearest the text: in "<name>" it is the ">" at 5,
    // giving "<name xml:lang="fr">". English passes no language and skips this check, so a bad
    // line fails at the second language.
    if (mark == std::string::npos) {
      throw std::runtime_error(
          fmt::format("template line {}: no place for the language before the text", lineNumber));
    }
    before.insert(mark, format == Format::DesktopEntry
                            ? fmt::format("[{}]", language->locale)
                            : fmt::format(" xml:lang=\"{}\"", language->tag));
  }
  return before + escaped(text, format) + std::string(line.substr(end));
}

}  // namespace

std::string fillTemplate(std::string_view templ, Format format,
                         const std::vector<tablegen::SpreadsheetRow>& rows) {
  std::string out;
  int lineNumber = 0;
  while (!templ.empty()) {
    const std::size_t newline = templ.find('\n');
    const std::string_view line = templ.substr(0, newline);
    // A last line without a newline ends the loop here; its output still gets one.
    templ = newline == std::string_view::npos ? std::string_view() : templ.substr(newline + 1);
    ++lineNumber;
    const std::size_t at = line.find('@');
    const std::size_t end = at == std::string_view::npos ? at : line.find('@', at + 1);
    // A line with no "@", or just one, is copied unchanged. Only the first pair on a line is
    // filled in.
    if (end == std::string_view::npos) {
      out.append(line).append("\n");
      continue;
    }
    const std::string_view key = line.substr(at + 1, end - at - 1);
    // Text before the mark is repeated for each element, and anything after it is dropped. In a
    // desktop entry "languages" is an ordinary key.
    if (key == "languages" && format == Format::AppStream) {
      const std::string indent(line.substr(0, at));
      for (const Language& language : kLanguages) {
        out += fmt::format("{}<lang>{}</lang>\n", indent, language.tag);
      }
      continue;
    }
    const tablegen::SpreadsheetRow* row = nullptr;
    // There is no break, so the last of several rows with the same key wins.
    for (const auto& r : rows) {
      if (r.cells[0] == key) row = &r;
    }
    if (!row) {
      throw std::runtime_error(
          fmt::format("template line {}: the spreadsheet has no row \"{}\"", lineNumber, key));
    }
    for (const Language& language : kLanguages) {
      const std::string& text = row->cells[columnIndex(language.column)];
      // Compares addresses, which works because the loop variable is a reference into kLanguages;
      // a copy would never match.
      const bool english = &language == &kLanguages.front();
      out += translatedLine(line, at, end + 1, text, english ? nullptr : &language, format,
                            lineNumber) +
             "\n";
    }
  }
  return out;
}

}  // namespace desktopgen
