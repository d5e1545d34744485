#pragma once
// Filling the desktop entry and the AppStream metadata with the game's own texts, in every
// language of the language spreadsheet.
//
// A template line that holds "@KEY@" (KEY a row of the spreadsheet) stands for that row: it is
// written once with the English text and once more for every other language, marked the way
// the format marks a translation (Name[fr]=..., <name xml:lang="fr">...). A line that is
// "@languages@" alone (in the metadata) becomes one <lang> element per language.

#include "spreadsheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace desktopgen {

enum class Format { DesktopEntry, AppStream };

// The filled template; throws std::runtime_error naming the template line whose key is no
// row, or whose line has no place for a translation mark.
std::string fillTemplate(std::string_view templ, Format format,
                         const std::vector<tablegen::SpreadsheetRow>& rows);

}  // namespace desktopgen
