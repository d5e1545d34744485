#include "engine/assets.h"

#include "engine/game_object.h"

namespace engine {

Sprite::Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture)
    : Sprite(std::move(name), std::move(path), texture,
             Region{0, 0, texture ? texture->width : 0, texture ? texture->height : 0}) {}

Sprite::Sprite(std::string name, std::string path, std::shared_ptr<const Pixels> texture,
               Region region)
    : Asset(std::move(name), std::move(path)), texture_(std::move(texture)), region_(region) {}

AudioClip::AudioClip(std::string name, std::string path, int channels, int sampleRate,
                     std::vector<float> samples)
    : Asset(std::move(name), std::move(path)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)) {}

Template::Template(std::string name, std::string path, std::unique_ptr<GameObject> root)
    : Asset(std::move(name), std::move(path)), root_(std::move(root)) {}

Template::~Template() = default;

}  // namespace engine
