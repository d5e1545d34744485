/*
 * Works out whether a level comes from the resource store or from an asset bundle, and gets
 * bundles open before their levels are needed. OnInit fills m_Bundled from the asset config;
 * BundleOf asks the store first and that map second, and Ready, Open and LoadAhead build on its
 * answer. Open queues callbacks in m_Opening while a bundle loads, and Opened answers them and
 * records a failure in m_Missing. Levels leaves out the bundled levels of a bundle recorded there,
 * so a failed bundle also changes what NumberedLevel finds.
 */
#include "game/modes/level_source.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/type_builder.h"
#include "resources/asset_bundle_manager.h"
#include "resources/asset_config.h"
#include "resources/resource_manager.h"
#include "resources/resource_paths.h"

#include <algorithm>
#include <charconv>

ENGINE_DESCRIBE(LevelSource) {}

namespace {

constexpr std::string_view kTemplateExtension = ".template.json";

// Accepts direct children only: for "GameObject/Level", the path "GameObject/Level/7" passes,
// while "GameObject/Level/a/7" has a further slash and "GameObject/Level2/7" has a "2" where the
// slash must be. The size test comes first, which keeps path[folder.size()] in range and refuses
// an empty name.
bool inFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() + 1 && path.starts_with(folder) &&
         path[folder.size()] == '/' && path.find('/', folder.size() + 1) == std::string_view::npos;
}

}  // namespace

void LevelSource::OnInit() {
  gameObject().setPersistent(true);
  gameObject().setHiddenInHierarchy(true);
  auto entries = Game::AssetConfigTools::LoadAssetBundleConfig();
  // Without a config m_Bundled stays empty and the store's levels are the only ones listed.
  if (!entries) return;
  for (const auto& e : *entries) {
    if (!e.pathInResources.starts_with(kLevelsFolder) ||
        !e.pathInResources.ends_with(kTemplateExtension)) {
      continue;
    }
    // emplace keeps the first bundle when the config names a level twice.
    m_Bundled.emplace(Game::ResourcePaths::WithoutExtension(e.pathInResources), e.bundleName);
  }
}

std::vector<std::string> LevelSource::Levels(std::string_view folder) const {
  std::vector<std::string> levels =
      engine().resources().paths<engine::Template>(std::string(folder));
  for (const auto& [level, bundle] : m_Bundled) {
    if (inFolder(level, folder) && !m_Missing.contains(bundle)) levels.push_back(level);
  }
  // A level held by both the store and a bundle is in the list twice; unique drops only
  // neighbours, so the sort has to come first.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// Scans the whole folder because byte order is not number order. Asked for 7 among "12", "5" and
// "9", it takes 12, passes over 5 as too low, then replaces 12 with 9.
std::optional<std::string> LevelSource::NumberedLevel(std::string_view folder, int number) const {
  std::optional<std::string> best;
  int bestNumber = 0;
  for (const auto& level : Levels(folder)) {
    const std::string_view name = Game::ResourcePaths::FileName(level);
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The name must be a number to its last character: "7b" stops early and a number too large for
    // int reports an error, so both are passed over.
    if (error != std::errc() || end != name.data() + name.size() || n < number) continue;
    if (!best || n < bestNumber) {
      best = level;
      bestNumber = n;
    }
  }
  return best;
}

std::optional<std::string> LevelSource::BundleOf(std::string_view level) const {
  // The store's own copy wins: a level there needs no bundle.
  if (engine().resources().exists(engine::AssetKind::Template, std::string(level))) {
    return std::nullopt;
  }
  // An empty result also covers a path that neither the store nor the config knows, so it does not
  // prove that the level exists.
  auto it = m_Bundled.find(level);
  if (it == m_Bundled.end()) return std::nullopt;
  return it->second;
}

bool LevelSource::Ready(std::string_view level) const {
  auto bundle = BundleOf(level);
  return !bundle || Game::AssetBundleManager::Instance()->GetAssetBundle(*bundle);
}

void LevelSource::Open(const std::string& level, std::function<void(bool)> onReady) {
  auto bundle = BundleOf(level);
  if (!bundle || Game::AssetBundleManager::Instance()->GetAssetBundle(*bundle) ||
      m_Missing.contains(*bundle)) {
    if (onReady) onReady(!bundle || !m_Missing.contains(*bundle));
    return;
  }
  // Only the first caller for a bundle starts a load; later ones join its queue. The callback is
  // queued before the load starts, so it is found however soon the load ends.
  auto [waiting, first] = m_Opening.try_emplace(*bundle);
  if (onReady) waiting->second.push_back(std::move(onReady));
  if (!first) return;
  engine::Ref<LevelSource> self(this);
  Game::AssetBundleManager::Instance()->LoadAssetBundles({*bundle}, true, [self, name = *bundle] {
    if (self) self->Opened(name);
  });
}

void LevelSource::Opened(const std::string& bundle) {
  const bool open = Game::AssetBundleManager::Instance()->GetAssetBundle(bundle) != nullptr;
  // insert reports true only for a new name, which keeps the warning to one per bundle.
  if (!open && m_Missing.insert(bundle).second) {
    engine::log::warningf("the level bundle \"{}\" cannot be opened; its levels are skipped",
                          bundle);
  }
  // The queue leaves m_Opening before any callback runs, so a callback may call Open again without
  // disturbing this loop.
  auto waiting = m_Opening.extract(bundle);
  if (waiting.empty()) return;
  for (auto& onReady : waiting.mapped()) onReady(open);
}

std::shared_ptr<engine::ResourceRequest> LevelSource::LoadAhead(std::string_view level) const {
  auto bundle = BundleOf(level);
  if (!bundle) return engine().resources().loadAhead<engine::Template>(level);
  auto open = Game::AssetBundleManager::Instance()->GetAssetBundle(*bundle);
  // Reading ahead does not open the bundle; that is left to Open.
  if (!open) return nullptr;
  return open->loadAhead(engine::AssetKind::Template, level, engine().resources());
}

std::shared_ptr<const engine::Template> LevelSource::Load(std::string_view level) const {
  return Game::ResourceManager::Instance()->Load<engine::Template>(level);
}

std::vector<std::string> LevelSource::LevelBundles() const {
  std::set<std::string> bundles;
  for (const auto& [level, bundle] : m_Bundled) bundles.insert(bundle);
  return {bundles.begin(), bundles.end()};
}

void LevelSource::SetMissing(const std::vector<std::string>& bundles) {
  m_Missing.insert(bundles.begin(), bundles.end());
}
