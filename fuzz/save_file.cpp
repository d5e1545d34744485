// The save file reader. Property: a record it accepts re-encodes to bytes that decode to the
// same record.

#include "game/flow/save_file_format.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GameDataDecodeResult decoded = DecodeGameData(fuzz::bytesOf(data, size));
  if (!decoded.data) {
    if (decoded.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  GameDataDecodeResult again = DecodeGameData(EncodeGameData(*decoded.data));
  if (!again.data || !(*again.data == *decoded.data)) std::abort();
  return 0;
}
