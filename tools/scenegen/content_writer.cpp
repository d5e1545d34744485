/*
 * Saves scenes and object templates as readable JSON under a resources folder, and clears out what
 * earlier runs left there. Both public write methods differ only in the extension they hand to
 * write, which records each finished file in written_. removeOthersIn deletes whatever is not
 * recorded, so it must come after all of this writer's output for that folder; on a fresh writer
 * it would empty the folder.
 */
#include "content_writer.h"

#include "engine/file_io.h"

#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace content {

namespace {

// Values whose one-line form is at most this long stay on one line: positions, colours,
// references and small field sets read at a glance.
constexpr std::size_t kInlineWidth = 72;

std::string inlineForm(const Json& value) {
  if (value.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += (i ? ", " : "") + inlineForm(value[i]);
    }
    return out + "]";
  }
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      // Dumping the key as a Json string adds the quotes and escapes.
      out += (first ? "" : ", ") + Json(key).dump() + ": " + inlineForm(item);
      first = false;
    }
    return out + "}";
  }
  return value.dump();
}

// Like an indented dump, but with the short values kept on one line.
void format(const Json& value, int depth, std::string& out) {
  std::string flat = inlineForm(value);
  // The width counts bytes and leaves out indentation and key. Scalars and empty containers have
  // nothing to split, so they stay on one line at any length.
  if (flat.size() <= kInlineWidth || !value.is_structured() || value.empty()) {
    out += flat;
    return;
  }
  const std::string indent(static_cast<std::size_t>(depth + 1), ' ');
  const bool isArray = value.is_array();
  out += isArray ? "[\n" : "{\n";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    out += (first ? "" : ",\n") + indent;
    // For arrays, items() yields the index as the key, which must not be printed.
    if (!isArray) out += Json(key).dump() + ": ";
    format(item, depth + 1, out);
    first = false;
  }
  out += "\n" + std::string(static_cast<std::size_t>(depth), ' ') + (isArray ? "]" : "}");
}

}  // namespace

ContentWriter::ContentWriter(std::filesystem::path resourcesDir)
    : resourcesDir_(std::move(resourcesDir)) {}

void ContentWriter::writeScene(std::string_view path, const Json& scene) {
  write(path, ".json", scene);
}

void ContentWriter::writeTemplate(std::string_view path, const Json& objectTemplate) {
  write(path, ".template.json", objectTemplate);
}

void ContentWriter::write(std::string_view path, std::string_view extension, const Json& content) {
  std::filesystem::path file = resourcesDir_ / engine::files::pathFromUtf8(path);
  // Appends to the file name, whereas replace_extension would cut a name that already contains a
  // dot.
  file += engine::files::pathFromUtf8(extension);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder " + file.parent_path().string() + ": " +
                             ec.message());
  }
  std::string text;
  format(content, 0, text);
  text += "\n";
  std::string error;
  if (!engine::files::writeAtomically(
          file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
          &error)) {
    throw std::runtime_error(error);
  }
  // Recorded only after the write succeeded.
  written_.insert(file);
}

int ContentWriter::removeOthersIn(std::string_view folder) {
  const std::filesystem::path dir = resourcesDir_ / engine::files::pathFromUtf8(folder);
  std::vector<std::filesystem::path> strays;
  // Throws if the folder does not exist. Paths are compared as written, so folder must be spelled
  // as it was when writing. Only files are recorded, so a subfolder counts as a stray, whatever it
  // holds.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!written_.contains(entry.path())) strays.push_back(entry.path());
  }
  // Deleting waits until the listing is done, so the iterator never walks a changing folder. A
  // subfolder goes with its contents but counts as one.
  for (const auto& stray : strays) std::filesystem::remove_all(stray);
  return static_cast<int>(strays.size());
}

}  // namespace content
