#include "engine/decoders.h"

#include "engine/opaque_interior.h"

#include <png.h>
#include <sndfile.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Pictures: no side beyond what phone GPUs draw, and at most 64 MB of pixels.
constexpr std::uint32_t kMaxPngSide = 8192;
constexpr std::uint64_t kMaxPngPixels = std::uint64_t{1} << 24;

// Sounds: what a game clip can be. The densest codecs (FLAC or Vorbis silence) stay well below
// ten thousand samples per byte of file.
constexpr int kMaxAudioChannels = 8;
constexpr int kMaxAudioSampleRate = 384000;
constexpr int kMaxAudioSeconds = 10 * 60;
constexpr std::uint64_t kMaxSamplesPerByte = 16384;

// Reads the PNG's header into `image`; false with `error` filled when it is no PNG or a
// bigger picture than a sprite may be.
bool beginPng(png_image& image, std::span<const std::uint8_t> bytes, std::string& error) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message[0] ? image.message : "not a PNG file";
    return false;
  }
  // The header alone can claim 30000 x 30000 pixels (3.5 GB) in a 68-byte file: the size is
  // checked before anything is allocated for it.
  if (image.width > kMaxPngSide || image.height > kMaxPngSide ||
      std::uint64_t{image.width} * image.height > kMaxPngPixels) {
    error = fmt::format(
        "a {} x {} picture is larger than the {} x {} pixels (at most {} in all) "
        "a sprite may have",
        image.width, image.height, kMaxPngSide, kMaxPngSide, kMaxPngPixels);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

std::optional<Sprite::Pixels> decodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  png_image image;
  if (!beginPng(image, bytes, error)) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Sprite::Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  // Left uninitialised (see UninitializedVector): libpng writes every byte of it.
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    error = image.message[0] ? image.message : "damaged PNG data";
    png_image_free(&image);
    return std::nullopt;
  }
  pixels.opaqueInterior = largestOpaqueRegion(pixels);
  pixels.opaque =
      pixels.opaqueInterior.width == pixels.width && pixels.opaqueInterior.height == pixels.height;
  return pixels;
}

std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> bytes, std::string& error) {
  png_image image;
  if (!beginPng(image, bytes, error)) return std::nullopt;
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

// libsndfile reads its file through these callbacks.
struct SourceFile {
  std::unique_ptr<ByteSource> source;
  sf_count_t position = 0;
};

sf_count_t sourceLength(void* user) {
  return static_cast<sf_count_t>(static_cast<SourceFile*>(user)->source->size());
}
sf_count_t sourceSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<SourceFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(f->source->size());
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : size;
  sf_count_t next = base + offset;
  if (next < 0 || next > size) return -1;
  f->position = next;
  return next;
}
sf_count_t sourceRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<SourceFile*>(user);
  if (count <= 0) return 0;
  // Data that cannot be read ends the file there.
  const std::int64_t n =
      f->source->readAt(static_cast<std::uint64_t>(f->position),
                        {static_cast<std::uint8_t*>(ptr), static_cast<std::size_t>(count)});
  if (n <= 0) return 0;
  f->position += n;
  return n;
}
sf_count_t sourceWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t sourceTell(void* user) {
  return static_cast<SourceFile*>(user)->position;
}

}  // namespace

struct AudioStream::File {
  SourceFile source;
  SNDFILE* sf = nullptr;
};

std::unique_ptr<AudioStream> AudioStream::open(std::vector<std::uint8_t> bytes,
                                               std::string& error) {
  return open(std::make_unique<MemoryBytes>(std::move(bytes)), error);
}

std::unique_ptr<AudioStream> AudioStream::open(std::unique_ptr<ByteSource> source,
                                               std::string& error) {
  auto file = std::make_unique<File>();
  file->source.source = std::move(source);
  SF_VIRTUAL_IO io{sourceLength, sourceSeek, sourceRead, sourceWrite, sourceTell};
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  file->sf = sf_open_virtual(&io, SFM_READ, &info, &file->source);
  if (!file->sf) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  auto refuse = [&](std::string why) -> std::unique_ptr<AudioStream> {
    sf_close(file->sf);
    error = std::move(why);
    return nullptr;
  };
  if (info.channels <= 0 || info.channels > kMaxAudioChannels || info.samplerate <= 0 ||
      info.samplerate > kMaxAudioSampleRate || info.frames < 0) {
    return refuse(fmt::format("unsupported sound format ({} channels at {} Hz)", info.channels,
                              info.samplerate));
  }
  // The header's frame count is only a claim (a 42-byte FLAC stream can claim 28 million
  // frames of 8 channels): it must fit the clip length limit and what a file of this size can
  // hold before room is made for it.
  if (info.frames > std::int64_t{kMaxAudioSeconds} * info.samplerate) {
    return refuse(fmt::format("the sound claims {} s, longer than the {} s a clip may last",
                              info.frames / info.samplerate, kMaxAudioSeconds));
  }
  const std::uint64_t claimed = std::uint64_t(info.frames) * std::uint64_t(info.channels);
  const std::uint64_t fileBytes = file->source.source->size();
  if (claimed > fileBytes * kMaxSamplesPerByte) {
    return refuse(fmt::format(
        "the sound claims {} frames of {} channels, more than {} bytes of data can hold",
        info.frames, info.channels, fileBytes));
  }
  std::unique_ptr<AudioStream> stream(new AudioStream(std::move(file)));
  stream->channels_ = info.channels;
  stream->sampleRate_ = info.samplerate;
  stream->frames_ = info.frames;
  return stream;
}

AudioStream::AudioStream(std::unique_ptr<File> file) : file_(std::move(file)) {}

AudioStream::~AudioStream() {
  sf_close(file_->sf);
}

std::int64_t AudioStream::read(std::int64_t first, std::span<float> out) {
  if (first < 0 || first >= frames_ || sf_seek(file_->sf, first, SEEK_SET) < 0) return 0;
  const auto wanted = static_cast<sf_count_t>(out.size() / std::size_t(channels_));
  const sf_count_t got = sf_readf_float(file_->sf, out.data(), wanted);
  return got < 0 ? 0 : got;
}

std::size_t AudioStream::heldBytes() const {
  return file_->source.source->heldBytes();
}

std::optional<AudioClip::Samples> AudioStream::readAll(std::string& error) {
  // Not zero-filled first: the decoder writes every sample it reports, the rest is cut off.
  AudioClip::Samples samples(static_cast<std::size_t>(frames_ * channels_));
  const sf_count_t got =
      sf_seek(file_->sf, 0, SEEK_SET) < 0 ? -1 : sf_readf_float(file_->sf, samples.data(), frames_);
  if (sf_error(file_->sf) != SF_ERR_NO_ERROR || got < 0) {
    error = "damaged sound data";
    return std::nullopt;
  }
  if (got == 0 && frames_ > 0) {
    error = fmt::format("damaged sound data: none of the {} frames it claims could be decoded",
                        frames_);
    return std::nullopt;
  }
  if (got < frames_) {
    // A stream shorter than its header: keep what was decoded, not the room for the rest.
    samples.resize(static_cast<std::size_t>(got * channels_));
    samples.shrink_to_fit();
  }
  return samples;
}

std::optional<DecodedAudio> decodeAudio(std::span<const std::uint8_t> bytes, std::string& error) {
  auto stream = AudioStream::open({bytes.begin(), bytes.end()}, error);
  if (!stream) return std::nullopt;
  auto samples = stream->readAll(error);
  if (!samples) return std::nullopt;
  return DecodedAudio{stream->channels(), stream->sampleRate(), std::move(*samples)};
}

}  // namespace engine
