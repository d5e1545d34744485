// The sound manager's clips from an asset bundle: what the bundle holds plays, and a damaged
// sound in it is one warning naming it.

#include "bundle_fixture.h"
#include "resources/asset_bundle_manager.h"
#include "sound/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Game::SoundManager;

TEST(BundledSounds, ADamagedSoundIsOneWarningNamingItAndTheManagerGoesOn) {
  bundletest::BundleGame game;
  game.write("Sounds/good.wav", bundletest::wavBytes(4410));
  game.write("Sounds/broken.wav", "RIFF\x24\x00\x00\x00WAVEfmt not a sound at all");
  game.buildBundles({"sounds=Sounds"});
  // With the loose files gone, the bundle is the only place either sound can come from, so a clip
  // found below proves the bundle was read.
  game.removeFromStore("Sounds/good.wav");
  game.removeFromStore("Sounds/broken.wav");
  auto& h = game.harness();
  auto* bundles = Game::AssetBundleManager::Instance();
  auto opening = bundles->startRoutine(bundles->LoadAllAssetBundles());
  // The opening routine advances with the harness's frames. The test stops here if six were not
  // enough, because the lookups below need the bundle open.
  h.step(6);
  ASSERT_FALSE(opening.running());
  ASSERT_TRUE(bundles->GetAssetBundle("sounds"));

  SoundManager& m = *SoundManager::Instance();
  auto good = m.GetAudioClip("good");
  ASSERT_TRUE(good) << "only the bundle holds it";
  EXPECT_GT(good->frames(), 0);
  EXPECT_EQ(m.GetAudioClip("broken"), nullptr);
  // Asked for a second time so that the count of one below also shows that a repeated lookup adds
  // no second warning.
  EXPECT_EQ(m.GetAudioClip("broken"), nullptr);
  const auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("broken"));
  EXPECT_TRUE(m.PlaySound2D("good"));
  EXPECT_FALSE(m.PlaySound2D("broken"));
  h.step();
  EXPECT_TRUE(m.IsSoundPlaying("good"));
}

}  // namespace
