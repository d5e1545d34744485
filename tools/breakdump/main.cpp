// breakdump TABLE [THAI_DICTIONARY_FOLDER]
//
// Prints, for every text of the language sheet TABLE (the tab-separated sheet the table is
// compiled from: a header row, then an ID and one column per language), where the game's text
// layout may start a wrapped line: one line per text, "ID<TAB>column<TAB>p1 p2 ...", the
// positions in code points. The same sources built for the desktop and for the browser must
// print the same lines, whichever versions of the line-breaking libraries each links.
// The folder of libthai's dictionary defaults to the library's own.

#include "backends/sdl/text_segments.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  return out;
}

std::string lineStarts(const std::string& text) {
  const engine::sdl::SegmentedText segmented = engine::sdl::segmentText(text);
  std::string out;
  for (const engine::sdl::Cluster& cluster : segmented.clusters) {
    if (!cluster.breakBefore) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(cluster.begin);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: breakdump TABLE [THAI_DICTIONARY_FOLDER]\n";
    return 2;
  }
  if (argc == 3) setenv("LIBTHAI_DICTDIR", argv[2], 1);
  std::ifstream table(argv[1], std::ios::binary);
  std::string line;
  if (!table || !std::getline(table, line)) {
    std::cerr << "breakdump: " << argv[1] << " cannot be read\n";
    return 1;
  }
  const std::vector<std::string> header = cells(line);
  while (std::getline(table, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> row = cells(line);
    for (std::size_t column = 1; column < row.size() && column < header.size(); ++column) {
      std::cout << row[0] << '\t' << header[column] << '\t' << lineStarts(row[column]) << '\n';
    }
  }
  return 0;
}
