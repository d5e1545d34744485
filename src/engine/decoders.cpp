#include "engine/decoders.h"

#include <png.h>
#include <sndfile.h>

#include <cstring>

namespace engine {

std::optional<Sprite::Pixels> decodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message[0] ? image.message : "not a PNG file";
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Sprite::Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    error = image.message[0] ? image.message : "damaged PNG data";
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> bytes, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message[0] ? image.message : "not a PNG file";
    return std::nullopt;
  }
  PictureSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
  png_image_free(&image);
  return size;
}

std::optional<std::vector<std::uint8_t>> encodePng(int width, int height,
                                                   std::span<const std::uint8_t> rgba,
                                                   std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
    error = "the picture has no pixels";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Encoding into a buffer of the largest possible size takes one pass, not two.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t memLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : size;
  sf_count_t next = base + offset;
  if (next < 0 || next > size) return -1;
  f->position = next;
  return next;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t left = static_cast<sf_count_t>(f->bytes.size()) - f->position;
  sf_count_t n = count < left ? count : left;
  if (n > 0) std::memcpy(ptr, f->bytes.data() + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}
sf_count_t memWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t memTell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

}  // namespace

std::optional<DecodedAudio> decodeAudio(std::span<const std::uint8_t> bytes, std::string& error) {
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) {
    error = sf_strerror(nullptr);
    return std::nullopt;
  }
  DecodedAudio out;
  out.channels = info.channels;
  out.sampleRate = info.samplerate;
  constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 10;  // ten minutes
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 || info.frames > kMaxFrames) {
    sf_close(sf);
    error = "unsupported sound format";
    return std::nullopt;
  }
  out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  sf_count_t got = sf_readf_float(sf, out.samples.data(), info.frames);
  int status = sf_error(sf);
  sf_close(sf);
  if (status != SF_ERR_NO_ERROR || got < 0) {
    error = "damaged sound data";
    return std::nullopt;
  }
  out.samples.resize(static_cast<std::size_t>(got * info.channels));
  return out;
}

}  // namespace engine
