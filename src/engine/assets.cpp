/*
 * Holds the parts of the assets that do real work: decoding a texture once on demand, and serving
 * a long clip from a small set of reusable blocks. Textures may be asked for from several threads,
 * so a once-flag guards the decode and an atomic flag publishes its result. The clip's blocks have
 * no lock, so streamed reads of one clip must not overlap.
 */
#include "engine/assets.h"

#include "engine/game_object.h"

#include <algorithm>

namespace engine {

// The sizes are read before pixels_ takes the pointer; this relies on pixels_ being declared after
// them.
Sprite::Source::Source(std::shared_ptr<const Pixels> decoded)
    : width_(decoded ? decoded->width : 0),
      height_(decoded ? decoded->height : 0),
      pixels_(std::move(decoded)) {
  // Uses up the once-flag, so pixels() never calls decode_, which is empty here.
  std::call_once(decoded_, [] {});
  ready_.store(true, std::memory_order_release);
}

Sprite::Source::Source(int width, int height, std::size_t encodedBytes,
                       std::function<std::shared_ptr<const Pixels>()> decode)
    : width_(width), height_(height), encodedBytes_(encodedBytes), decode_(std::move(decode)) {}

const std::shared_ptr<const Sprite::Pixels>& Sprite::Source::pixels() const {
  std::call_once(decoded_, [this] {
    // A nullptr result is kept as well, so a damaged file is not decoded again. If decode_ throws,
    // the flag stays unused and the next call tries again.
    pixels_ = decode_();
    decode_ = nullptr;  // the file's bytes go with it
    // Set last, with release order: a thread that sees true through an acquire load also sees the
    // finished pixels_.
    ready_.store(true, std::memory_order_release);
  });
  return pixels_;
}

std::size_t Sprite::Source::heldBytes() const {
  // Until ready_ is set another thread may be writing pixels_, so it is not touched.
  if (!ready_.load(std::memory_order_acquire)) return encodedBytes_;
  return pixels_ ? pixels_->rgba.size() : 0;
}

// The texture is copied, not moved, because the Region argument reads it too and arguments have no
// fixed order.
Sprite::Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture)
    : Sprite(std::move(name), std::move(path), texture,
             Region{0, 0, texture ? texture->width : 0, texture ? texture->height : 0}) {}

Sprite::Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture,
               Region region)
    : Sprite(std::move(name), std::move(path), std::make_shared<const Source>(std::move(texture)),
             region) {}

Sprite::Sprite(std::string name, std::string path, std::shared_ptr<const Source> source,
               Region region)
    : Asset(std::move(name), std::move(path)), source_(std::move(source)), region_(region) {}

AudioClip::AudioClip(std::string name, std::string path, int channels, int sampleRate,
                     Samples samples)
    : Asset(std::move(name), std::move(path)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(channels > 0 ? std::int64_t(samples.size()) / channels : 0),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::string path, int channels, int sampleRate,
                     std::int64_t frames, std::unique_ptr<SampleStream> stream)
    : Asset(std::move(name), std::move(path)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(frames),
      stream_(std::move(stream)),
      blocks_(4) {}

AudioClip::~AudioClip() = default;

std::size_t AudioClip::heldBytes() const {
  // For a streamed stereo clip the four blocks count as 4 * 4096 * 2 * 4 = 131072 bytes, even
  // before they are filled.
  if (!stream_) return samples_.size() * sizeof(float);
  // The mixer's thread fills the blocks: their size is counted from what they can hold.
  return blocks_.size() * std::size_t(kBlockFrames) * std::size_t(channels_) * sizeof(float) +
         stream_->heldBytes();
}

float AudioClip::streamedSample(std::int64_t frame, int channel) const {
  // Rounds down to the block's start: frame 10000 lies in the block from 8192, at offset 1808, so
  // channel 1 of a stereo clip is at index 3617.
  const std::int64_t first = frame - frame % kBlockFrames;
  auto at = [&](const Block& b) {
    return b.samples[static_cast<std::size_t>((frame - first) * channels_ + channel)];
  };
  // The common case, with no search. Skipping lastUse does no harm, since the last block already
  // has the newest stamp.
  if (blocks_[lastBlock_].first == first) return at(blocks_[lastBlock_]);
  ++uses_;
  std::size_t oldest = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (blocks_[i].first == first) {
      blocks_[i].lastUse = uses_;
      lastBlock_ = i;
      return at(blocks_[i]);
    }
    if (blocks_[i].lastUse < blocks_[oldest].lastUse) oldest = i;
  }
  // Unfilled blocks have stamp 0, so they are taken before a filled one is overwritten.
  Block& b = blocks_[oldest];
  b.first = first;
  b.lastUse = uses_;
  // Made once and overwritten by each block read into it.
  b.samples.resize(static_cast<std::size_t>(kBlockFrames * channels_));
  // A negative count becomes 0, which silences the whole block. The fill below also clears samples
  // left from the block's previous use.
  const std::int64_t got = std::max<std::int64_t>(stream_->read(first, b.samples), 0);
  // What cannot be read (damaged data past the header, or past the end) sounds as silence.
  std::fill(b.samples.begin() + static_cast<std::ptrdiff_t>(got * channels_), b.samples.end(),
            0.0f);
  lastBlock_ = oldest;
  return at(b);
}

Template::Template(std::string name, std::string path, std::unique_ptr<GameObject> root)
    : Asset(std::move(name), std::move(path)), root_(std::move(root)) {}

// Defined here, where GameObject is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
Template::~Template() = default;

}  // namespace engine
