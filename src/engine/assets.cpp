#include "engine/assets.h"

#include "engine/game_object.h"

namespace engine {

Sprite::Source::Source(std::shared_ptr<const Pixels> decoded)
    : width_(decoded ? decoded->width : 0),
      height_(decoded ? decoded->height : 0),
      pixels_(std::move(decoded)) {
  std::call_once(decoded_, [] {});
  ready_.store(true, std::memory_order_release);
}

Sprite::Source::Source(int width, int height, std::function<std::shared_ptr<const Pixels>()> decode)
    : width_(width), height_(height), decode_(std::move(decode)) {}

const std::shared_ptr<const Sprite::Pixels>& Sprite::Source::pixels() const {
  std::call_once(decoded_, [this] {
    pixels_ = decode_();
    decode_ = nullptr;  // the file's bytes go with it
    ready_.store(true, std::memory_order_release);
  });
  return pixels_;
}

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
                     std::vector<float> samples)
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

float AudioClip::streamedSample(std::int64_t frame, int channel) const {
  const std::int64_t first = frame - frame % kBlockFrames;
  auto at = [&](const Block& b) {
    return b.samples[static_cast<std::size_t>((frame - first) * channels_ + channel)];
  };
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
  Block& b = blocks_[oldest];
  b.first = first;
  b.lastUse = uses_;
  b.samples.assign(static_cast<std::size_t>(kBlockFrames * channels_), 0.0f);
  // What cannot be read (damaged data past the header) sounds as silence.
  stream_->read(first, b.samples);
  lastBlock_ = oldest;
  return at(b);
}

Template::Template(std::string name, std::string path, std::unique_ptr<GameObject> root)
    : Asset(std::move(name), std::move(path)), root_(std::move(root)) {}

Template::~Template() = default;

}  // namespace engine
