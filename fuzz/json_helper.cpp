// The JSON helper's readers (JSON text and MessagePack, from memory and from a file) and the
// text decoding of file reads. The first byte chooses the format; the rest is the input.

#include "core/json_helper.h"
#include "core/text_decoding.h"

#include "fuzz_support.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Record {
  int id = 0;
  std::string name;
  std::vector<double> values;
  std::map<std::string, bool> flags;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, id, name, values, flags)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using JsonUtil::JsonHelper;
  fuzz::scratchFolder();
  if (size == 0) return 0;
  const auto lib = data[0] & 1 ? JsonHelper::JsonLib::MessagePack : JsonHelper::JsonLib::Json;
  const auto input = fuzz::textOf(data + 1, size - 1);

  // Decoded text is always valid UTF-8: writing it as a JSON string must not fail.
  const std::string text = Game::DecodeText(fuzz::bytesOf(data + 1, size - 1));
  if (!JsonHelper::ToJson(text)) std::abort();

  if (auto document = JsonHelper::ToObject<nlohmann::json>(input, lib)) {
    // What was read can be written in the same format and read back.
    auto written = JsonHelper::ToJson(*document, lib);
    if (!written || !JsonHelper::ToObject<nlohmann::json>(*written, lib)) std::abort();
  }
  JsonHelper::ToObject<Record>(input, lib);
  const auto file = fuzz::writeScratchFile("input", fuzz::bytesOf(data + 1, size - 1));
  JsonHelper::ToObjectWithPath<Record>(file.string(), lib);
  return 0;
}
