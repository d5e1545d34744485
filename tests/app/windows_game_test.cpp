// The game's windows in the real game scene, driven through its input path: the back key's
// meaning on each screen, the pause it brings, and the templates' asset bundle.

#include "app/bundle_startup.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/flow/game_manager.h"
#include "game/windows/confirm_window.h"
#include "game/windows/pause_window.h"
#include "game/windows/settings_window.h"
#include "game_session.h"
#include "resources/asset_bundle_manager.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

namespace {

using Game::UI::UIManager;

// Each test gets its own GameSession, and with it a fresh data folder, so no progress or open
// window carries over from another test.
class GameWindowsTest : public ::testing::Test {
 protected:
  void back() {
    s.harness().key(engine::Key::Back);
    s.harness().step(30);  // past the windows' animations
  }
  Game::UI::BaseWindow* top() { return UIManager::Instance()->GetCurrentTopWindow(); }
  // An empty reference counts as not shown, and so does a panel whose parent is inactive.
  bool shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
  }
  GameSession s;
};

TEST_F(GameWindowsTest, TheWindowTemplatesComeFromTheirShippedBundle) {
  app::startLoadingBundles();  // as the player does at start
  // Loading is only started by the call above; the frames let it finish before the bundle is asked
  // for.
  s.harness().step(10);
  auto* bundles = Game::AssetBundleManager::Instance();
  ASSERT_NE(bundles->GetAssetBundle("uiprefabs"), nullptr);
  std::optional<std::string> bundle;
  ASSERT_TRUE(bundles->TryGetAssetBundleName("UIPrefabs/SettingsWindow", bundle));
  EXPECT_EQ(bundle, "uiprefabs");
}

TEST_F(GameWindowsTest, OnTheMainMenuTheBackKeyAsksWhetherToQuit) {
  back();
  ASSERT_NE(dynamic_cast<ConfirmWindow*>(top()), nullptr);
  // With the question open, the same key closes it instead of confirming, so pressing back twice
  // must not quit. A third press brings the question up again for the Yes button.
  back();
  EXPECT_EQ(top(), nullptr) << "the back key closes the question first";
  EXPECT_FALSE(s.harness().engine().quitRequested());
  back();
  auto* yes = s.harness().find("UI Root/Canvas/Popup2Root/ConfirmWindow(Clone)/Panel/ConfirmYes");
  ASSERT_NE(yes, nullptr);
  s.tapObject(*yes);
  // The quit request is checked one frame after the tap's own frames have run.
  s.harness().step();
  EXPECT_TRUE(s.harness().engine().quitRequested());
}

TEST_F(GameWindowsTest, TheBackKeyClosesTheTopWindowBeforeAnythingElse) {
  ASSERT_TRUE(s.press("OpenSettings"));
  s.harness().step(30);
  ASSERT_NE(dynamic_cast<SettingsWindow*>(top()), nullptr);
  back();
  // One key press must do one thing: had it also reached the main menu, a ConfirmWindow would be
  // on top here.
  EXPECT_EQ(top(), nullptr) << "the settings closed, and no quit question came";
  EXPECT_TRUE(shown(s.gm().mainPanel));
}

TEST_F(GameWindowsTest, OnAMenuScreenTheBackKeyIsItsBackButton) {
  ASSERT_TRUE(s.press("Click_SelectLevel"));
  ASSERT_TRUE(shown(s.gm().selectLevel));
  back();
  EXPECT_FALSE(shown(s.gm().selectLevel));
  EXPECT_TRUE(shown(s.gm().mainPanel));
  EXPECT_EQ(top(), nullptr);

  // The same rule is checked on two more screens, each time starting from the main menu that the
  // previous back key returned to.
  ASSERT_TRUE(s.press("Click_Xyx"));
  ASSERT_FALSE(shown(s.gm().mainPanel));
  back();
  EXPECT_TRUE(shown(s.gm().mainPanel));
  EXPECT_EQ(top(), nullptr);

  ASSERT_TRUE(s.press("Click_Sy"));
  back();
  EXPECT_FALSE(shown(s.gm().syPanel));
  EXPECT_TRUE(shown(s.gm().mainPanel));
  back();
  EXPECT_NE(dynamic_cast<ConfirmWindow*>(top()), nullptr) << "back on the main menu";
}

TEST_F(GameWindowsTest, DuringATimedRunTheBackKeyPausesTheGameUntilThePauseMenuCloses) {
  ASSERT_TRUE(s.press("Click_Sy"));
  ASSERT_TRUE(s.press("Click_Start"));
  // The run does not begin at once after Click_Start, so the test waits up to 10 unscaled seconds
  // for isstart; the back key is meant to pause only a run that is under way.
  ASSERT_TRUE(s.runUntil([&] { return s.gm().isstart; }, 10));
  back();
  ASSERT_NE(dynamic_cast<PauseWindow*>(top()), nullptr);
  EXPECT_TRUE(s.harness().engine().applicationPaused());
  // Input and windows have to keep working while the application is paused, or this second press
  // could not close the menu and lift the pause.
  back();
  EXPECT_EQ(top(), nullptr);
  EXPECT_FALSE(s.harness().engine().applicationPaused());
  EXPECT_TRUE(shown(s.gm().gamebgPanel)) << "back in the run";
}

}  // namespace
