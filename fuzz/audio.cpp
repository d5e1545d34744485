// The audio decoder (WAV, OGG Vorbis and whatever else libsndfile recognises), as the resource
// store calls it for audio clips.

#include "engine/decoders.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto audio = engine::decodeAudio(fuzz::bytesOf(data, size), error);
  if (audio && (audio->channels <= 0 || audio->samples.size() % std::size_t(audio->channels) != 0))
    std::abort();
  return 0;
}
