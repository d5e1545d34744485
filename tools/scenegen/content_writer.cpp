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

// Appends the one-line form of `value` to `out`. Gives up, returning false, as soon as `out`
// grows past `end`: a large tree is told to be too long without being written out whole.
bool appendInline(const Json& value, std::size_t end, std::string& out) {
  if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ", ";
      if (!appendInline(value[i], end, out)) return false;
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ", ";
      out += Json(key).dump() + ": ";
      if (!appendInline(item, end, out)) return false;
      first = false;
    }
    out += '}';
  } else {
    out += value.dump();
  }
  return out.size() <= end;
}

// Like an indented dump, but with the short values kept on one line.
void format(const Json& value, int depth, std::string& out) {
  if (!value.is_structured() || value.empty()) {
    out += value.dump();
    return;
  }
  const std::size_t start = out.size();
  if (appendInline(value, start + kInlineWidth, out)) return;
  out.resize(start);
  const std::string indent(static_cast<std::size_t>(depth + 1), ' ');
  const bool isArray = value.is_array();
  out += isArray ? "[\n" : "{\n";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    out += (first ? "" : ",\n") + indent;
    if (!isArray) out += Json(key).dump() + ": ";
    format(item, depth + 1, out);
    first = false;
  }
  out += "\n" + std::string(static_cast<std::size_t>(depth), ' ') + (isArray ? "]" : "}");
}

}  // namespace

std::string contentText(const Json& content) {
  std::string text;
  format(content, 0, text);
  return text + "\n";
}

ContentWriter::ContentWriter(std::filesystem::path resourcesDir)
    : resourcesDir_(std::move(resourcesDir)) {}

void ContentWriter::writeScene(std::string_view path, const Json& scene) {
  write(path, ".json", contentText(scene));
}

void ContentWriter::writeTemplate(std::string_view path, const Json& objectTemplate) {
  writeTemplateText(path, contentText(objectTemplate));
}

void ContentWriter::writeTemplateText(std::string_view path, const std::string& text) {
  write(path, ".template.json", text);
}

void ContentWriter::write(std::string_view path, std::string_view extension,
                          const std::string& text) {
  std::filesystem::path file = resourcesDir_ / engine::files::pathFromUtf8(path);
  file += engine::files::pathFromUtf8(extension);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder " + file.parent_path().string() + ": " +
                             ec.message());
  }
  std::string error;
  if (!engine::files::writeAtomically(
          file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
          &error)) {
    throw std::runtime_error(error);
  }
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
