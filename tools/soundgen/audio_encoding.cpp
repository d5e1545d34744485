/*
 * Turns a finished stereo Sound into the bytes of a WAV or Ogg Vorbis file without touching the
 * disk. Both public functions go through encode, which interleaves the two channels and feeds them
 * to libsndfile in blocks. The library writes through the callbacks of memoryIo into a MemoryFile
 * local to encode, whose bytes are handed back once the encoder is closed. The Ogg path then
 * replaces the stream's serial number, and an encoder that cannot start or finish ends in
 * std::runtime_error.
 */
#include "audio_encoding.h"

#include "ogg_pages.h"

#include <sndfile.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// libsndfile writes through these callbacks into a growing byte buffer.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  // Kept apart from the size because libsndfile seeks back to rewrite a header whose lengths it
  // learns only at the end.
  sf_count_t position = 0;
};

MemoryFile& fileOf(void* user) {
  return *static_cast<MemoryFile*>(user);
}

SF_VIRTUAL_IO memoryIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* user) { return static_cast<sf_count_t>(fileOf(user).bytes.size()); };
  io.seek = [](sf_count_t offset, int whence, void* user) {
    MemoryFile& f = fileOf(user);
    const sf_count_t base = whence == SEEK_CUR   ? f.position
                            : whence == SEEK_END ? static_cast<sf_count_t>(f.bytes.size())
                                                 : 0;
    // Bounded only from below: a position past the end is kept, and the next write fills the gap
    // with zeros.
    f.position = std::max<sf_count_t>(0, base + offset);
    return f.position;
  };
  io.read = [](void* ptr, sf_count_t count, void* user) {
    MemoryFile& f = fileOf(user);
    const auto size = static_cast<sf_count_t>(f.bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(size - f.position, 0, count);
    std::memcpy(ptr, f.bytes.data() + f.position, static_cast<std::size_t>(n));
    f.position += n;
    return n;
  };
  io.write = [](const void* ptr, sf_count_t count, void* user) {
    MemoryFile& f = fileOf(user);
    const auto end = static_cast<std::size_t>(f.position + count);
    // Grows but never shrinks: 44 bytes rewritten at position 0 of a 1000-byte file leave it at
    // 1000.
    if (f.bytes.size() < end) f.bytes.resize(end);
    std::memcpy(f.bytes.data() + f.position, ptr, static_cast<std::size_t>(count));
    f.position += count;
    return count;
  };
  io.tell = [](void* user) { return fileOf(user).position; };
  return io;
}

std::vector<std::uint8_t> encode(const Sound& sound, int format, double vorbisQuality) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  info.format = format;
  MemoryFile file;
  SF_VIRTUAL_IO io = memoryIo();
  SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!out) throw std::runtime_error(std::string("cannot start encoding: ") + sf_strerror(nullptr));
  // A negative quality means the format has no such setting, as for WAV. It has to be set before
  // the first samples are written.
  if (vorbisQuality >= 0) {
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof vorbisQuality);
  }
  std::vector<float> interleaved(sound.frames() * 2);
  for (std::size_t i = 0; i < sound.frames(); ++i) {
    interleaved[2 * i] = sound.left[i];
    interleaved[2 * i + 1] = sound.right[i];
  }
  // Small blocks: the Vorbis encoder shifts its whole input buffer after every block it
  // analyses, so handing it all the music at once costs time quadratic in its length.
  constexpr std::size_t kBlockFrames = 4096;
  bool complete = true;
  for (std::size_t at = 0; at < sound.frames() && complete; at += kBlockFrames) {
    const auto frames = static_cast<sf_count_t>(std::min(kBlockFrames, sound.frames() - at));
    complete = sf_writef_float(out, interleaved.data() + 2 * at, frames) == frames;
  }
  // The text is fetched before closing, which frees the handle. Closing also writes out what the
  // encoder still holds, so the bytes are complete only after it.
  const std::string error = sf_strerror(out);
  if (sf_close(out) != 0 || !complete) throw std::runtime_error("encoding failed: " + error);
  return std::move(file.bytes);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Sound& sound) {
  return encode(sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1);
}

std::vector<std::uint8_t> encodeOggVorbis(const Sound& sound) {
  // Quality 0.5 (about 160 kbit/s for stereo music) is transparent for this material.
  std::vector<std::uint8_t> bytes = encode(sound, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5);
  setOggSerialNumber(bytes, 0x70696370);  // "picp"
  return bytes;
}

}  // namespace soundgen
