/*
 * Runs LocalizationMgr::CheckSystemLanguage against simulated device languages and checks the
 * language it settles on, the lines it logs and the change notifications it raises. The manager's
 * state is static, so the fixture selects English before each test and drops the player's choice
 * after it. Every check sets the device language first and then asks the manager to look, with a
 * flag that tells whether this is the first look.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "localization/localization_mgr.h"

namespace {

using engine::SystemLanguage;

class CheckSystemLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    // The handler captures this fixture while the event outlives it, so the id is kept for
    // TearDown to unsubscribe.
    subscription = LocalizationMgr::OnLocalLize().add([this] { ++notifications; });
  }
  void TearDown() override {
    LocalizationMgr::OnLocalLize().remove(subscription);
    LocalizationMgr::SetPlayerLanguage(std::nullopt);
  }

  static void check(SystemLanguage device, bool isFirst) {
    engine::platform::setSystemLanguage(device);
    LocalizationMgr::CheckSystemLanguage(isFirst);
  }

  engine::Event<>::Id subscription = 0;
  int notifications = 0;
  engine::LogCapture log;
};

TEST_F(CheckSystemLanguageTest, GermanDeviceSelectsEnglishAndHebrewKeepsTheCurrentLanguage) {
  // French is neither case's answer, so c_english shows a real selection and c_french shows that
  // nothing changed.
  LocalizationMgr::ChangeLanguage(LanguageName::c_french);
  check(SystemLanguage::German, true);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_english");
  EXPECT_TRUE(log.contains("检测到当前的系统语言是German"));

  LocalizationMgr::ChangeLanguage(LanguageName::c_french);
  check(SystemLanguage::Hebrew, true);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french");

  check(SystemLanguage::ChineseTraditional, true);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_cht);
}

TEST_F(CheckSystemLanguageTest, NotifiesOnlyWhenNotFirstAndTheDeviceLanguageChanged) {
  check(SystemLanguage::Japanese, true);
  check(SystemLanguage::Korean, true);
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_korean");

  // Korean was already seen, so even a check that is not the first stays silent.
  check(SystemLanguage::Korean, false);
  EXPECT_EQ(notifications, 0);
  EXPECT_FALSE(log.contains("检测到需要动态切换语言"));

  check(SystemLanguage::Thai, false);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(log.count("检测到需要动态切换语言c_thai"), 1);

  check(SystemLanguage::Thai, false);
  EXPECT_EQ(notifications, 1);
}

TEST_F(CheckSystemLanguageTest, ThePlayersChoiceWinsOverTheDeviceUntilItIsDropped) {
  check(SystemLanguage::Korean, true);
  LocalizationMgr::SetPlayerLanguage(LanguageName::c_thai);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_thai");
  // The game asks again for every picture it builds; the device's language is seen once.
  for (int picture = 0; picture < 5; ++picture) check(SystemLanguage::English, true);
  check(SystemLanguage::French, false);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_thai");
  EXPECT_EQ(log.count("检测到当前的系统语言是English"), 1);

  LocalizationMgr::SetPlayerLanguage(std::nullopt);
  // French was already the device language in the check above, so it must be applied now although
  // the device has not changed.
  check(SystemLanguage::French, true);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french");
}

}  // namespace
