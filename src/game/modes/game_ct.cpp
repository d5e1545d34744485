#include "game/modes/game_ct.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prepared_instance.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/modes/board_building.h"
#include "game/modes/level_source.h"

#include <algorithm>
#include <functional>
#include <utility>

ENGINE_DESCRIBE(Game_CT) {
  t.field("index", &Game_CT::index);
}

ENGINE_DESCRIBE(RandomDifferent) {
  t.field("updifferentList", &RandomDifferent::updifferentList);
  t.field("downdifferentList", &RandomDifferent::downdifferentList);
}

ENGINE_DESCRIBE(Manager_CT) {}

namespace {

// The level when it can be placed: the tap handler needs its "Right" objects and the timed
// run its difference pairs.
std::shared_ptr<const engine::Template> checkedLevel(
    std::shared_ptr<const engine::Template> level) {
  modes::TemplateCheck check(level);
  check.component<RandomDifferent>().tagged("Right");
  if (const auto* pairs = level->root().getComponent<RandomDifferent>()) {
    const std::size_t up = pairs->updifferentList.size(), down = pairs->downdifferentList.size();
    check.expect(up != 0 && up == down,
                 fmt::format("pairs {} upper with {} lower differences", up, down));
  }
  return check.passed();
}

constexpr const char* kRandomFolder = "GameObject/Level";

// Where levels are placed; nullptr, after one error naming the folder, when there is none.
engine::Transform* levelHolder(const std::string& folder) {
  GameManager* gm = GameManager::instance.get();
  engine::Transform* picPos = gm ? gm->picPos.get() : nullptr;
  if (!picPos) {
    engine::log::errorf("Game_CT: there is no GameManager picPos to place a level of \"{}\" under",
                        folder);
  }
  return picPos;
}

// The levels of the folder a run may place next: for the random folder, those it has not shown
// yet (all of them again once it has shown every one).
std::vector<std::string> levelsToChooseFrom(const std::string& folder) {
  auto levels = LevelSource::Instance()->Levels(folder);
  if (folder != kRandomFolder) return levels;
  std::vector<std::string> fresh;
  for (const auto& level : levels) {
    if (std::find(Game_CT::shownThisRun.begin(), Game_CT::shownThisRun.end(), level) ==
        Game_CT::shownThisRun.end()) {
      fresh.push_back(level);
    }
  }
  return fresh.empty() ? levels : fresh;
}

// The path of the level `choose(count)` of a folder, from the folder's index (nothing is
// read); nothing, after one error unless `quiet`, when the folder holds no level.
std::optional<std::string> chooseLevel(const std::string& folder,
                                       const std::function<int(int)>& choose, bool quiet) {
  const auto levels = levelsToChooseFrom(folder);
  if (levels.empty()) {
    if (quiet) return std::nullopt;
    engine::log::errorf("Game_CT: the folder \"{}\" holds no level templates; no level is placed",
                        folder);
    return std::nullopt;
  }
  const int count = static_cast<int>(levels.size());
  const int index = (choose(count) % count + count) % count;
  return levels[static_cast<std::size_t>(index)];
}

// The level at `path`, loaded (from the cache when it was loaded ahead, or from its bundle) and
// checked; nullptr, after one error, when it cannot give a picture.
std::shared_ptr<const engine::Template> loadLevel(const std::string& path) {
  auto loaded = LevelSource::Instance()->Load(path);
  if (!loaded) {
    engine::log::errorf("Game_CT: the level \"{}\" could not be loaded; no level is placed", path);
    return nullptr;
  }
  return checkedLevel(std::move(loaded));
}

// A level goes first among picPos's children.
engine::GameObject* asFirst(engine::GameObject* clone) {
  if (clone) clone->transform().setAsFirstSibling();
  return clone;
}

// Clones the level at `path` under picPos; nullptr, after one error, when it cannot give a
// picture.
engine::GameObject* placeLevel(engine::Transform& picPos, const std::string& path) {
  auto level = loadLevel(path);
  if (!level) return nullptr;
  return asFirst(&engine::Engine::current().scene().instantiate(*level, &picPos, false));
}

int drawRandomLevel(int count) {
  return modes::drawBetween(0, count - 1);
}

// The place in the folder of the easy level at `position` of the run: the run's own order of
// the folder (shuffled by the seed the run drew), again from its start past the end.
int easyLevelAt(int position, int count) {
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  engine::Random shuffle(Game_CT::runSeed);
  for (int i = count - 1; i > 0; --i) {
    std::swap(order[static_cast<std::size_t>(i)],
              order[static_cast<std::size_t>(shuffle.range(0, i + 1))]);
  }
  return order[static_cast<std::size_t>(position % count)];
}

int nextEasyLevel(int count) {
  return easyLevelAt(Game_CT::easyindex++, count);
}

}  // namespace

void Game_CT::onStart() {
  instance = this;
  easyindex = 0;
}

void Game_CT::NewRun(engine::Random& random) {
  easyindex = 0;
  shownThisRun.clear();
  runSeed = static_cast<std::uint64_t>(random.range(0, 1 << 30));
}

engine::GameObject* Game_CT::LoadLevel() {
  return load(kRandomFolder, drawRandomLevel);
}

engine::GameObject* Game_CT::LoadEasyLevel(const std::string& name) {
  return load("GameObject/" + name, nextEasyLevel);
}

void Game_CT::PrepareLevel() {
  if (hasHolder()) choose(kRandomFolder, drawRandomLevel, true);
}

void Game_CT::PrepareEasyLevel(const std::string& name) {
  if (hasHolder()) choose("GameObject/" + name, nextEasyLevel, true);
}

void Game_CT::ForeseeLevel(engine::Random draws) {
  if (hasHolder()) {
    choose(
        kRandomFolder, [&draws](int count) { return draws.range(0, count); }, false);
  }
}

void Game_CT::ForeseeEasyLevel(const std::string& name) {
  if (hasHolder())
    choose(
        "GameObject/" + name, [](int count) { return easyLevelAt(easyindex, count); }, false);
}

bool Game_CT::hasHolder() {
  // Without a place for it nothing is chosen ahead: the placing says what is missing.
  GameManager* gm = GameManager::instance.get();
  const bool has = gm && gm->picPos;
  if (!has) upcoming_.reset();
  return has;
}

void Game_CT::choose(const std::string& folder, const std::function<int(int)>& choose, bool real) {
  auto path = chooseLevel(folder, choose, !real);
  if (!real && !path) return;
  if (upcoming_ && upcoming_->folder == folder && upcoming_->path == path) {
    // A guess the real choice agrees with keeps what was done for it.
    upcoming_->chosen = upcoming_->chosen || real;
    return;
  }
  // From a value: clang with libstdc++ does not count a nested struct with member
  // initialisers as default-constructible for the enclosing class's optional.
  Upcoming& next = upcoming_.emplace(Upcoming{});
  next.folder = folder;
  next.path = std::move(path);
  next.chosen = real;
  next.id = ++preparations_;
  if (!next.path) return;
  // A level of a bundle waits for the bundle (opened in the background); then the level is read
  // and parsed on a worker and built over the next frames, and then its copy too.
  engine::Ref<Game_CT> self(this);
  LevelSource::Instance()->Open(*next.path, [self, id = next.id](bool ready) {
    if (!self || !self->upcoming_ || self->upcoming_->id != id || !ready) return;
    auto loading = LevelSource::Instance()->LoadAhead(*self->upcoming_->path);
    self->startRoutine(self->buildWhenLoaded(id, std::move(loading)));
  });
}

engine::GameObject* Game_CT::load(const std::string& folder,
                                  const std::function<int(int)>& choice) {
  ClearLoadLevel();
  engine::Transform* picPos = levelHolder(folder);
  if (!picPos) {
    upcoming_.reset();
    return nullptr;
  }
  // The choice is made now unless it was made ahead; a guess counts once the choice agrees.
  if (!upcoming_ || upcoming_->folder != folder || !upcoming_->chosen) {
    choose(folder, choice, true);
  }
  auto upcoming = std::exchange(upcoming_, std::nullopt);
  if (!upcoming->path) return nullptr;  // an empty folder, said when chosen
  if (folder == kRandomFolder) shownThisRun.push_back(*upcoming->path);
  if (upcoming->copy) return asFirst(upcoming->copy->activate(picPos, false));
  // Found wanting when it was loaded (said then), or not read yet.
  if (upcoming->checked) return nullptr;
  return placeLevel(*picPos, *upcoming->path);
}

engine::Routine Game_CT::buildWhenLoaded(std::uint64_t id,
                                         std::shared_ptr<engine::ResourceRequest> loading) {
  if (loading) co_yield engine::waitFor(std::move(loading));
  // A later choice, or the placing, may have come first.
  if (!upcoming_ || upcoming_->id != id) co_return;
  upcoming_->checked = true;
  if (auto level = loadLevel(*upcoming_->path)) upcoming_->copy = engine().scene().prepare(level);
}

bool Game_CT::upcomingIn(const std::string& folder) const {
  return upcoming_ && upcoming_->folder == folder;
}

bool Game_CT::upcomingBuilt() const {
  return upcoming_ && upcoming_->copy && upcoming_->copy->isDone();
}

void Game_CT::ClearLoadLevel() {
  GameManager* gm = GameManager::instance.get();
  engine::Transform* picPos = gm ? gm->picPos.get() : nullptr;
  engine::Transform* first = picPos ? picPos->child(0) : nullptr;
  if (first && first->gameObject().name() != "Panel")
    gm->engine().scene().destroy(first->gameObject());
}

void RandomDifferent::onStart() {
  if (updifferentList.empty() || updifferentList.size() != downdifferentList.size()) {
    engine::log::errorf(
        "RandomDifferent on \"{}\" lists {} upper and {} lower differences; every difference "
        "stays as authored",
        name(), updifferentList.size(), downdifferentList.size());
    return;
  }
  for (auto* list : {&updifferentList, &downdifferentList}) {
    for (auto& difference : *list) {
      if (auto* d = difference.get()) d->setActive(false);
    }
  }
  const auto i =
      static_cast<std::size_t>(modes::drawBetween(0, static_cast<int>(updifferentList.size()) - 1));
  if (auto* up = updifferentList[i].get()) up->setActive(true);
  if (auto* down = downdifferentList[i].get()) down->setActive(true);
}
