#pragma once
// The kinds of asset the resource store serves.

#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/uninitialized_vector.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // The file name without extension.
  const std::string& name() const { return name_; }
  // The resource path it was loaded from ("" for assets made in code).
  const std::string& path() const { return path_; }
  // The bytes of decoded data (pixels, samples, file bytes) it holds now, for the resource
  // store's budget; 0 where it does not know (the store then counts the file's size).
  virtual std::size_t heldBytes() const { return 0; }

 protected:
  Asset(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

 private:
  std::string name_, path_;
};

// A picture: straight (not premultiplied) RGBA pixels, rows from the top. A sprite may cover
// only a region of a shared texture (sprite atlases).
class Sprite : public Asset {
 public:
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Pixels {
    int width = 0, height = 0;
    // Not zero-filled on resize: a decoder writes every byte.
    using Bytes = UninitializedVector<std::uint8_t>;
    Bytes rgba;
    // Every pixel's alpha is full, so the picture hides whatever it is drawn over (set by the
    // PNG decoder; pixels made otherwise count as see-through).
    bool opaque = false;
    // The largest rectangle of pixels whose alpha is full (set by the PNG decoder; empty for
    // pixels made otherwise): what a picture with rounded or soft edges surely hides.
    Region opaqueInterior;
  };
  // A texture whose size is known at once and whose pixels are decoded when first asked for
  // (by whoever draws it; headless, never), at most once, from any thread.
  class Source {
   public:
    explicit Source(std::shared_ptr<const Pixels> decoded);
    // `decode` gives the pixels, or nullptr (after saying why) when they cannot be read; until
    // then the source holds `encodedBytes` (the file's bytes inside `decode`).
    Source(int width, int height, std::size_t encodedBytes,
           std::function<std::shared_ptr<const Pixels>()> decode);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<const Pixels>& pixels() const;
    // The file's bytes until decoded, its pixels (width * height * 4) after; never decodes.
    std::size_t heldBytes() const;
    // True once pixels() returns at once (decoded, or found damaged); never decodes or waits,
    // so a frame can take what is ready and leave the rest for later.
    bool decoded() const { return ready_.load(std::memory_order_acquire); }

   private:
    int width_, height_;
    std::size_t encodedBytes_ = 0;
    mutable std::once_flag decoded_;
    mutable std::atomic<bool> ready_{false};
    mutable std::function<std::shared_ptr<const Pixels>()> decode_;
    mutable std::shared_ptr<const Pixels> pixels_;
  };

  Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture);
  Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture, Region region);
  Sprite(std::string name, std::string path, std::shared_ptr<const Source> source, Region region);

  int width() const { return region_.width; }
  int height() const { return region_.height; }
  const Region& region() const { return region_; }
  // The texture the sprite is cut from, decoded on this first call; shared by every sprite of
  // one atlas. nullptr when its file turned out to be damaged.
  const std::shared_ptr<const Pixels>& texture() const { return source_->pixels(); }
  const std::shared_ptr<const Source>& source() const { return source_; }
  std::size_t heldBytes() const override { return source_->heldBytes(); }

 private:
  std::shared_ptr<const Source> source_;
  Region region_;
};

// Where a streamed clip's samples come from: interleaved float frames read on demand.
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  // Reads up to out.size() / channels frames from `first` into `out`; the number read.
  virtual std::int64_t read(std::int64_t first, std::span<float> out) = 0;
  // What it keeps to read from (a file's bytes).
  virtual std::size_t heldBytes() const { return 0; }
};

// Sound: interleaved float samples. A short clip is decoded whole; a long one (the music loop)
// is streamed: its samples are decoded in small blocks as the mixer reaches them, and only a
// few blocks are kept.
class AudioClip : public Asset {
 public:
  using Samples = UninitializedVector<float>;
  AudioClip(std::string name, std::string path, int channels, int sampleRate, Samples samples);
  AudioClip(std::string name, std::string path, int channels, int sampleRate, std::int64_t frames,
            std::unique_ptr<SampleStream> stream);
  ~AudioClip() override;
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  // Length in seconds.
  double length() const { return sampleRate_ ? double(frames()) / sampleRate_ : 0; }
  bool streamed() const { return stream_ != nullptr; }
  // Every sample of a clip decoded whole (empty for a streamed one).
  const Samples& samples() const { return samples_; }
  // One sample, 0 <= frame < frames(); a streamed clip decodes its block when first reached.
  // The mixer's thread reads them.
  float sample(std::int64_t frame, int channel) const {
    if (!stream_) return samples_[static_cast<std::size_t>(frame * channels_ + channel)];
    return streamedSample(frame, channel);
  }

  // Frames in one block of a streamed clip.
  static constexpr std::int64_t kBlockFrames = 4096;
  // Its samples, or a streamed clip's blocks (counted full) and the file it streams from.
  std::size_t heldBytes() const override;

 private:
  float streamedSample(std::int64_t frame, int channel) const;

  struct Block {
    std::int64_t first = -1;
    std::uint64_t lastUse = 0;
    Samples samples;
  };
  int channels_, sampleRate_;
  std::int64_t frames_;
  Samples samples_;
  std::unique_ptr<SampleStream> stream_;
  // A few blocks, so that a voice crossing a block's end (or two voices of one clip) do not
  // decode the same block again and again.
  mutable std::vector<Block> blocks_;
  mutable std::size_t lastBlock_ = 0;
  mutable std::uint64_t uses_ = 0;
};

// Any other file: its bytes, readable as UTF-8 text.
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string path, std::vector<std::uint8_t> bytes)
      : Asset(std::move(name), std::move(path)), bytes_(std::move(bytes)) {}
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::string_view text() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  std::size_t heldBytes() const override { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Named regions of one texture, packed together so that many small pictures share one
// texture (drawn without switching textures).
class SpriteAtlas : public Asset {
 public:
  SpriteAtlas(std::string name, std::string path,
              std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites)
      : Asset(std::move(name), std::move(path)), sprites_(std::move(sprites)) {}
  // The region of that name, or nullptr.
  std::shared_ptr<const Sprite> sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
  }
  std::size_t spriteCount() const { return sprites_.size(); }
  // Every region, in byte order of their names.
  std::vector<std::shared_ptr<const Sprite>> sprites() const {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const auto& [_, s] : sprites_) out.push_back(s);
    return out;
  }

 private:
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

// An object template: a hierarchy that is never live itself, only cloned into the scene.
class Template : public Asset {
 public:
  Template(std::string name, std::string path, std::unique_ptr<GameObject> root);
  ~Template() override;
  const GameObject& root() const { return *root_; }

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace engine
