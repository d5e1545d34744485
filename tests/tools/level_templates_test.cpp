// The picture-difference levels levelgen writes: named and numbered as the game loads them,
// every difference a pair of tappable "Right" objects with a hidden found mark, the two
// pictures alike but for the pairs, and nothing overlapping or outside its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/physics/box_collider.h"
#include "engine/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/game_ct.h"
#include "game_content_fixture.h"

namespace {

using engine::GameObject;
using TemplatePtr = std::shared_ptr<const engine::Template>;

// The least a folder must hold. Both numbers are lower bounds, so adding levels or pairs keeps the
// tests passing.
struct Folder {
  const char* path;
  std::size_t levels;  // at least
  std::size_t pairs;   // at least, per level
};
// Single-picture play looks for ten differences; a run at saved level 0 or 1 plays through
// an easy folder, five right answers and every miss one picture each.
constexpr Folder kNumbered{"GameObject/Level", 100, 10};
constexpr Folder kFirstEasy{"GameObject/level1", 10, 1};
constexpr Folder kSecondEasy{"GameObject/Level2", 10, 1};
constexpr Folder kFolders[] = {kNumbered, kFirstEasy, kSecondEasy};

// How an object of a picture looks, to compare the two pictures.
struct Look {
  // Relative to the parent picture, so the same place in the upper and the lower picture compares
  // equal.
  engine::Vec2 at;
  std::string sprite;
  engine::Color tint;
  engine::Vec2 size;

  // Only the position has a tolerance, 0.01 on each axis, to absorb float rounding. Sprite, tint
  // and size must match exactly, so a slight change of colour already counts as a difference.
  bool sameAs(const Look& o) const {
    return std::abs(at.x - o.at.x) < 0.01f && std::abs(at.y - o.at.y) < 0.01f &&
           sprite == o.sprite && tint == o.tint && size == o.size;
  }
};

Look lookOf(const GameObject& go) {
  Look look{go.transform().localPosition().xy(), "", {}, {}};
  if (auto* rt = go.getComponent<engine::RectTransform>()) look.size = rt->sizeDelta();
  if (auto* image = go.getComponent<engine::Image>()) {
    // An image without a sprite gets an empty path, and its tint still tells it from an object
    // with no image at all.
    look.sprite = image->sprite ? image->sprite->path() : "";
    look.tint = image->color;
  } else {
    look.tint = {0, 0, 0, 0};  // nothing drawn
  }
  return look;
}

// Reads the level templates straight from the resource store and does not open the scene. The base
// class is still needed: it points the store at the built content and registers the component
// types the templates hold, RandomDifferent among them.
class LevelTemplates : public GameContent {
 protected:
  // The returned pointers keep the templates alive. References and raw pointers taken from a
  // level's root are good only as long as this vector, or a copy of the pointer, is.
  std::vector<TemplatePtr> load(const Folder& folder) {
    return h.engine().resources().loadAll<engine::Template>(folder.path);
  }

  // The pictured objects of a picture: its children after the frame and the landscape.
  static std::vector<const GameObject*> piecesOf(const GameObject& picture) {
    // Kept in child order, which the comparison of the two pictures relies on. The pointers do not
    // own the objects.
    std::vector<const GameObject*> out;
    for (int i = 0; i < picture.transform().childCount(); ++i) {
      const GameObject& child = picture.transform().child(i)->gameObject();
      if (child.name() != "Frame" && child.name() != "Background") out.push_back(&child);
    }
    return out;
  }
};

TEST_F(LevelTemplates, NameTheNumberedLevelsByTheirNumbersAndTheEasyOnesInPlayOrder) {
  auto& store = h.engine().resources();
  auto has = [&](const std::string& path) {
    return store.exists(engine::AssetKind::Template, path);
  };
  for (std::size_t n = 1; n <= kNumbered.levels; ++n) {
    EXPECT_TRUE(has(std::string(kNumbered.path) + "/" + std::to_string(n))) << "level " << n;
  }
  // The store lists a folder in byte order of the names: two digits keep 10 after 09.
  for (const Folder& easy : {kFirstEasy, kSecondEasy}) {
    for (std::size_t n = 1; n <= easy.levels; ++n) {
      // Gives 01 to 09, then 10. Without the zero, byte order would put 10 before 2 and change the
      // order of play.
      const std::string name = (n < 10 ? "0" : "") + std::to_string(n);
      EXPECT_TRUE(has(std::string(easy.path) + "/" + name)) << easy.path << "/" << name;
    }
  }
}

TEST_F(LevelTemplates, PairEveryDifferenceAsATappableObjectInEachPicture) {
  for (const Folder& folder : kFolders) {
    for (const auto& level : load(folder)) {
      SCOPED_TRACE(level->path());
      const GameObject& root = level->root();
      EXPECT_EQ(root.name(), level->name()) << "a placed level is named after its file";
      auto* pairs = root.getComponent<RandomDifferent>();
      ASSERT_NE(pairs, nullptr);
      // Entry i of one list is the partner of entry i of the other, so unequal lengths must stop
      // the test before the loop indexes both.
      ASSERT_EQ(pairs->updifferentList.size(), pairs->downdifferentList.size());
      EXPECT_GE(pairs->updifferentList.size(), folder.pairs);
      ASSERT_EQ(root.transform().childCount(), 2);
      const engine::Transform* pictures[2] = {root.transform().child(0), root.transform().child(1)};
      EXPECT_GT(pictures[0]->localPosition().y, pictures[1]->localPosition().y)
          << "child 0 is the upper picture";

      // Collects both halves of every pair. The check of the tags further down uses it to tell a
      // difference from a shared object, so it has to be complete before that loop starts.
      std::set<const GameObject*> listed;
      for (std::size_t i = 0; i < pairs->updifferentList.size(); ++i) {
        const GameObject* halves[2] = {pairs->updifferentList[i].get(),
                                       pairs->downdifferentList[i].get()};
        for (int side = 0; side < 2; ++side) {
          const GameObject* half = halves[side];
          ASSERT_NE(half, nullptr) << "pair " << i;
          // Side 0 is the upper picture and side 1 the lower. A half hung under the wrong picture
          // would break the pairing even if its position were right.
          EXPECT_EQ(half->transform().parent(), pictures[side]) << "pair " << i;
          EXPECT_EQ(half->tag(), "Right");
          auto* box = half->getComponent<engine::BoxCollider>();
          ASSERT_NE(box, nullptr) << half->name();
          ASSERT_GE(half->transform().childCount(), 1) << half->name() << " has no found mark";
          // Child 0 is the found mark. It must start inactive, or the level would show its answers
          // on opening.
          EXPECT_FALSE(half->transform().child(0)->gameObject().activeSelf());
          listed.insert(half);
        }
        EXPECT_EQ(halves[0]->transform().localPosition(), halves[1]->transform().localPosition())
            << "pair " << i << " is not at one place";
      }
      // Nothing else answers right, and every shared object and the landscape answer wrong,
      // with the differences nearest the camera.
      for (const engine::Transform* picture : pictures) {
        const GameObject& background = picture->find("Background")->gameObject();
        EXPECT_EQ(background.tag(), "Wrong");
        // The landscape has a collider of its own behind the pieces. A smaller z is nearer the
        // camera, so a piece must lie strictly below this value for a tap on it to reach the piece
        // and not the landscape.
        const float backZ = background.getComponent<engine::BoxCollider>()->center.z;
        for (const GameObject* piece : piecesOf(picture->gameObject())) {
          auto* box = piece->getComponent<engine::BoxCollider>();
          ASSERT_NE(box, nullptr) << piece->name();
          const bool difference = listed.contains(piece);
          // Checks both directions at once: a listed half must be tagged "Right", and an object
          // tagged "Right" that is missing from the lists fails too.
          EXPECT_EQ(piece->tag(), difference ? "Right" : "Wrong") << piece->name();
          EXPECT_LT(box->center.z, backZ) << piece->name();
        }
      }
    }
  }
}

TEST_F(LevelTemplates, DifferInExactlyThePlaceOfTheOnePairShown) {
  for (const Folder& folder : kFolders) {
    for (const auto& level : load(folder)) {
      SCOPED_TRACE(level->path());
      const GameObject& root = level->root();
      auto* pairs = root.getComponent<RandomDifferent>();
      // Halves from both lists go into one set, so the same filter serves either picture.
      std::set<const GameObject*> differences;
      for (const auto& d : pairs->updifferentList) differences.insert(d.get());
      for (const auto& d : pairs->downdifferentList) differences.insert(d.get());

      auto sharedLooks = [&](const GameObject& picture) {
        std::vector<Look> looks;
        for (const GameObject* piece : piecesOf(picture)) {
          if (!differences.contains(piece)) looks.push_back(lookOf(*piece));
        }
        return looks;
      };
      auto upper = sharedLooks(root.transform().child(0)->gameObject());
      auto lower = sharedLooks(root.transform().child(1)->gameObject());
      // The looks are compared index by index, so the shared objects must be equal in number and
      // come in the same child order in both pictures.
      ASSERT_EQ(upper.size(), lower.size());
      for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_TRUE(upper[i].sameAs(lower[i])) << "shared object " << i << " differs";
      }
      for (std::size_t i = 0; i < pairs->updifferentList.size(); ++i) {
        // One differing property is enough. Where the halves stand at the same place, it has to be
        // the sprite, the tint or the size, or an image that only one of them has.
        EXPECT_FALSE(
            lookOf(*pairs->updifferentList[i]).sameAs(lookOf(*pairs->downdifferentList[i])))
            << "pair " << i << " looks the same in both pictures";
      }
    }
  }
}

TEST_F(LevelTemplates, KeepEveryObjectInsideItsPictureAndApartFromTheOthers) {
  for (const Folder& folder : kFolders) {
    for (const auto& level : load(folder)) {
      SCOPED_TRACE(level->path());
      for (int side = 0; side < 2; ++side) {
        const GameObject& picture = level->root().transform().child(side)->gameObject();
        const engine::Vec2 size = picture.getComponent<engine::RectTransform>()->sizeDelta();
        // Starts empty for each picture, since the two pictures have separate local coordinates
        // and would seem to overlap each other.
        std::vector<engine::Rect> taken;
        int pictured = 0;
        for (const GameObject* piece : piecesOf(picture)) {
          const engine::Vec2 at = piece->transform().localPosition().xy();
          const auto* box = piece->getComponent<engine::BoxCollider>();
          // The local position is taken as the centre and the collider as the extent: a piece at
          // (100, 50) with an 80 by 60 collider covers x 60 to 140 and y 20 to 80. The picture is
          // centred on its own origin, so its limits are plus and minus half its size.
          const engine::Rect r{at.x - box->size.x / 2, at.y - box->size.y / 2, box->size.x,
                               box->size.y};
          EXPECT_GE(r.x, -size.x / 2) << piece->name();
          EXPECT_LE(r.x + r.width, size.x / 2) << piece->name();
          EXPECT_GE(r.y, -size.y / 2) << piece->name();
          EXPECT_LE(r.y + r.height, size.y / 2) << piece->name();
          for (const engine::Rect& other : taken) {
            // Touching edges count as apart: a piece that ends at x 140 may stand beside one that
            // starts there. Each piece is compared with those before it, which covers every pair
            // once.
            const bool apart = r.x + r.width <= other.x || other.x + other.width <= r.x ||
                               r.y + r.height <= other.y || other.y + other.height <= r.y;
            EXPECT_TRUE(apart) << piece->name() << " overlaps another object";
          }
          taken.push_back(r);
          // A half with no image still takes up its place above, but it is not counted as a
          // pictured object.
          if (piece->getComponent<engine::Image>()) ++pictured;
        }
        EXPECT_GE(pictured, 15);
        EXPECT_LE(pictured, 30);
      }
    }
  }
}

// Over every level of a folder, and over all of them, no quarter of the picture holds more than
// a third of the differences: none is left to a corner a player learns to look at first.
TEST_F(LevelTemplates, SpreadTheirDifferencesOverThePicturesQuarters) {
  std::array<int, 4> all{};
  for (const Folder& folder : kFolders) {
    SCOPED_TRACE(folder.path);
    std::array<int, 4> quarters{};
    const auto levels = load(folder);
    ASSERT_GE(levels.size(), folder.levels);
    for (const auto& level : levels) {
      // The upper list alone is enough, as both halves of a pair share one position; counting the
      // lower list too would only double the numbers.
      for (const auto& difference :
           level->root().getComponent<RandomDifferent>()->updifferentList) {
        const engine::Vec2 at = difference->transform().localPosition().xy();
        ASSERT_TRUE(at.x != 0 && at.y != 0) << level->path() << ": a difference on a middle line";
        // Upper left is 0, upper right 1, lower left 2 and lower right 3: (-120, 80) gives 0 and
        // (120, -80) gives 2 + 1 = 3. A zero coordinate belongs to no quarter, hence the assertion
        // before this.
        const int quarter = (at.y > 0 ? 0 : 2) + (at.x > 0 ? 1 : 0);
        ++quarters[static_cast<std::size_t>(quarter)];
        ++all[static_cast<std::size_t>(quarter)];
      }
    }
    const int total = quarters[0] + quarters[1] + quarters[2] + quarters[3];
    for (int q = 0; q < 4; ++q) {
      // Multiplying avoids the rounding of a division by 3. With 10 differences a quarter may hold
      // 3, as 9 <= 10, but not 4, as 12 > 10.
      EXPECT_LE(3 * quarters[static_cast<std::size_t>(q)], total) << "quarter " << q;
      // An empty quarter would pass the upper limit, so it is refused separately.
      EXPECT_GT(quarters[static_cast<std::size_t>(q)], 0) << "quarter " << q;
    }
  }
  const int total = all[0] + all[1] + all[2] + all[3];
  for (int q = 0; q < 4; ++q) EXPECT_LE(3 * all[static_cast<std::size_t>(q)], total);
}

}  // namespace
