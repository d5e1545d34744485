#pragma once
// LevelSource: where the picture-difference levels come from. A level is a template of a
// folder under "GameObject/", in the resource store or in an asset bundle that the asset
// config names for it. It lists a folder's levels without reading any (leaving out those of a
// bundle that cannot be had), opens a level's bundle in the background ahead of need, and
// loads a level from its bundle or the store. Main thread only.

#include "core/stage_singleton.h"
#include "engine/assets.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class LevelSource : public Game::StageSingleton<LevelSource> {
  ENGINE_COMPONENT(LevelSource)

 public:
  // The folder every level lies under.
  static constexpr std::string_view kLevelsFolder = "GameObject/";

  // The levels of `folder` that can be had, as resource paths without extension, in byte
  // order.
  std::vector<std::string> Levels(std::string_view folder) const;
  // The level numbered `number` of `folder` ("GameObject/Level/7"), or when that one cannot be
  // had the next-numbered one that can; nothing when none is left.
  std::optional<std::string> NumberedLevel(std::string_view folder, int number) const;
  // The bundle that carries the level; nothing when the store has it.
  std::optional<std::string> BundleOf(std::string_view level) const;
  // Whether the level can be loaded now: from the store, or from its bundle, open.
  bool Ready(std::string_view level) const;
  // Opens the level's bundle (with what it depends on) in the background unless it is open;
  // `onReady` hears whether the level can be loaded, at once when that is known already. A
  // bundle that does not open is said once, and its levels are left out from then on.
  void Open(const std::string& level, std::function<void(bool)> onReady);
  // Reads the level ahead (see engine::Resources::loadAhead), from its open bundle or the
  // store; nullptr when there is nothing to read ahead (it is loaded already, or cannot be).
  // Once the request is done, Load gives the level at once.
  std::shared_ptr<engine::ResourceRequest> LoadAhead(std::string_view level) const;
  // The level's template from its open bundle or the store; nullptr when neither has it.
  std::shared_ptr<const engine::Template> Load(std::string_view level) const;

  // Every bundle that carries a level, in byte order.
  std::vector<std::string> LevelBundles() const;
  // Bundles known not to be there: their levels are left out.
  void SetMissing(const std::vector<std::string>& bundles);

 protected:
  void OnInit() override;

 private:
  void Opened(const std::string& bundle);

  // Level path (without extension) -> the bundle the asset config names for it.
  std::map<std::string, std::string, std::less<>> m_Bundled;
  std::set<std::string, std::less<>> m_Missing;
  // Bundles being opened -> who waits for them.
  std::map<std::string, std::vector<std::function<void(bool)>>, std::less<>> m_Opening;
};
