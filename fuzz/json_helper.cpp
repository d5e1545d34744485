// The JSON helper's readers (JSON text and MessagePack) and the text decoding of file reads,
// on the bytes a file would hold. The first byte chooses the format; the rest is the input.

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
  fuzz::quiet();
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
  if (auto record = JsonHelper::ToObject<Record>(input, lib)) {
    // A record read is written as JSON that reads back to the same record (compared as text:
    // a NaN from MessagePack never equals itself).
    // (MessagePack strings need not be UTF-8: the text replaces what is not.)
    auto dumped = [](const nlohmann::json& j) {
      return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const nlohmann::json written = *record;
    if (dumped(nlohmann::json(written.get<Record>())) != dumped(written)) std::abort();
  }
  // As a file read gives it: JSON text decoded first, MessagePack as it is.
  if (lib == JsonHelper::JsonLib::Json) JsonHelper::ToObject<Record>(text, lib);
  return 0;
}
