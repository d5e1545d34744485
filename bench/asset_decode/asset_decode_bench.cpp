// Decoding the game's largest picture (the 1080 x 1920 play background) into pixels that are
// not zero-filled first, against the same decode into a zero-filled vector (how the decoder
// allocated before) and against a plain copy of its decoded bytes; its pixel buffer alone
// made and written with and without the zero-fill; and reading a whole file in one read
// against reading it in 64 KB blocks appended to the result.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/decoders.h"
#include "engine/file_io.h"
#include "median_reporter.h"

namespace {

const std::filesystem::path kPicture =
    std::filesystem::path(PICPUZZLE_BUILD_RESOURCES) / "UI/background_game.png";

struct Fixture {
  std::vector<std::uint8_t> png;
  engine::Sprite::Pixels pixels;
  Fixture() {
    std::string error;
    auto bytes = engine::files::readAll(kPicture, &error);
    if (!bytes) throw std::runtime_error(error);
    png = std::move(*bytes);
    auto decoded = engine::decodePng(png, error);
    if (!decoded) throw std::runtime_error(error);
    pixels = std::move(*decoded);
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_DecodePng(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    auto pixels = engine::decodePng(fixture().png, error);
    benchmark::DoNotOptimize(pixels->rgba.data());
  }
}

// The decode as it was: the vector zero-fills the pixels before libpng writes them.
void BM_DecodePngZeroFilled(benchmark::State& state) {
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, fixture().png.data(), fixture().png.size());
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    benchmark::DoNotOptimize(rgba.data());
  }
}

// A fresh buffer of the decoded size written once: the least a decode can cost in memory.
void BM_CopyDecodedBytes(benchmark::State& state) {
  const auto& rgba = fixture().pixels.rgba;
  for (auto _ : state) {
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[rgba.size()]);
    std::memcpy(copy.get(), rgba.data(), rgba.size());
    benchmark::DoNotOptimize(copy.get());
  }
}

// The pixel buffer alone, made and written once as a decoder writes it: zero-filled first (a
// plain vector), or not (the decoder's).
template <typename Buffer>
void BM_WriteDecodeBuffer(benchmark::State& state) {
  const auto& rgba = fixture().pixels.rgba;
  for (auto _ : state) {
    Buffer buffer(rgba.size());
    std::memcpy(buffer.data(), rgba.data(), rgba.size());
    benchmark::DoNotOptimize(buffer.data());
  }
}
void BM_WriteZeroFilledBuffer(benchmark::State& state) {
  BM_WriteDecodeBuffer<std::vector<std::uint8_t>>(state);
}
void BM_WriteUninitialisedBuffer(benchmark::State& state) {
  BM_WriteDecodeBuffer<engine::Sprite::Pixels::Bytes>(state);
}

void BM_ReadAll(benchmark::State& state) {
  for (auto _ : state) {
    auto bytes = engine::files::readAll(kPicture);
    benchmark::DoNotOptimize(bytes->data());
  }
}

// The whole-file read as it was: 64 KB blocks appended to a vector reserved to the size.
void BM_ReadInBlocks(benchmark::State& state) {
  for (auto _ : state) {
    int fd = ::open(kPicture.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::filesystem::file_size(kPicture));
    std::uint8_t block[1 << 16];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
      bytes.insert(bytes.end(), block, block + n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// Medians of nine runs: one slow run on a busy machine does not decide a ratio.
#define PICPUZZLE_DECODE_BENCH(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
PICPUZZLE_DECODE_BENCH(BM_DecodePng);
PICPUZZLE_DECODE_BENCH(BM_DecodePngZeroFilled);
PICPUZZLE_DECODE_BENCH(BM_CopyDecodedBytes);
PICPUZZLE_DECODE_BENCH(BM_WriteZeroFilledBuffer);
PICPUZZLE_DECODE_BENCH(BM_WriteUninitialisedBuffer);
PICPUZZLE_DECODE_BENCH(BM_ReadAll);
PICPUZZLE_DECODE_BENCH(BM_ReadInBlocks);

}  // namespace

int main(int argc, char** argv) {
  // Repetitions interleaved in random order: whichever case runs first would otherwise pay for
  // growing the heap to a picture's size, enough to tilt a ratio of two decodes.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  fixture();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& p = fixture().pixels;
  fmt::print("{} x {} picture, {} bytes of PNG:\n", p.width, p.height, fixture().png.size());
  if (auto r = reporter.ratio("BM_DecodePng", "BM_CopyDecodedBytes")) {
    fmt::print("  decode / copy of its decoded bytes = {:.2f}x\n", *r);
  }
  if (auto r = reporter.ratio("BM_DecodePngZeroFilled", "BM_CopyDecodedBytes")) {
    fmt::print("  decode into zero-filled pixels / copy of its decoded bytes = {:.2f}x\n", *r);
  }
  if (auto r = reporter.ratio("BM_DecodePng", "BM_DecodePngZeroFilled")) {
    fmt::print("  decode / decode into zero-filled pixels = {:.3f}x\n", *r);
  }
  if (auto r = reporter.ratio("BM_WriteUninitialisedBuffer", "BM_WriteZeroFilledBuffer")) {
    fmt::print("  its pixel buffer written once: not zero-filled / zero-filled first = {:.3f}x\n",
               *r);
  }
  if (auto r = reporter.ratio("BM_ReadAll", "BM_ReadInBlocks")) {
    fmt::print("  whole-file read / read in 64 KB blocks = {:.3f}x\n", *r);
  }
  return 0;
}
