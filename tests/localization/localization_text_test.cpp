/*
 * Checks how a LocalizationText turns its key into the text it shows, on a scene from the engine
 * harness. The tests fill the static LocalizationMgr with small tables, switch the language and
 * read the label back. Because those tables are shared by the whole process, the fixture clears
 * them on both sides of each test.
 */
#include "localization/localization_text.h"
#include "engine/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "localization/localization_mgr.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

class LocalizedText : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationMgr::Clear();
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  }
  void TearDown() override { LocalizationMgr::Clear(); }
  // The key goes in through setKeyString, which also trims it. The scene owns the object, so the
  // reference lasts only as long as the harness.
  LocalizationText& make(const std::string& key) {
    auto& go = h.scene().createObject("label");
    go.addComponent<engine::RectTransform>();
    auto& t = go.addComponent<LocalizationText>();
    t.setKeyString(key);
    return t;
  }
  engine::testing::Harness h;
};

TEST_F(LocalizedText, ShowsTheKeysTextOrTheKeyItself) {
  auto& label = make("start");
  EXPECT_EQ(label.text(), "start") << "no table yet: the key shows";
  EXPECT_TRUE(h.log().contains("start 当前语言没有配置"));
  LocalizationMgr::AddLanguage("c_english", "start", "Start");
  LocalizationMgr::AddLanguage("c_chs", "start", "开始");
  EXPECT_EQ(label.text(), "Start");
  LocalizationMgr::ChangeLanguage(LanguageName::c_chs);
  EXPECT_EQ(label.text(), "开始");
}

TEST_F(LocalizedText, KeysAreTrimmed) {
  LocalizationMgr::AddLanguage("c_english", "Find a different place in the picture",
                               "Find the difference");
  auto& label = make("Find a different place in the picture ");
  EXPECT_EQ(label.keyString(), "Find a different place in the picture");
  EXPECT_EQ(label.text(), "Find the difference");
}

TEST_F(LocalizedText, DrawingLooksAMissingKeyUpOnceNotEveryFrame) {
  auto& label = make("missing");
  h.log().clear();
  engine::DrawList list;
  for (int i = 0; i < 5; ++i) label.draw(list);
  // Zero is accepted as well as one: the log was cleared after the key was set, and the lookup may
  // already have happened by then.
  EXPECT_LE(h.log().count("missing 当前语言没有配置"), 1);
  LocalizationMgr::AddLanguage("c_english", "missing", "Found");
  label.draw(list);
  ASSERT_FALSE(list.items.empty());
  EXPECT_EQ(list.items.back().text.text, "Found") << "a newly loaded table is picked up";
}

TEST_F(LocalizedText, EnabledTextsRefreshWhenTheLanguageChangesUnderThem) {
  LocalizationMgr::AddLanguage("c_english", "menu", "Menu");
  LocalizationMgr::AddLanguage("c_french", "menu", "Menu principal");
  auto& label = make("menu");
  label.OnLocalLize();
  EXPECT_FALSE(LocalizationMgr::OnLocalLize().empty()) << "subscribed while enabled";
  label.setEnabled(false);
  // The event being empty also proves that this label was its only subscriber.
  EXPECT_TRUE(LocalizationMgr::OnLocalLize().empty());
  label.setEnabled(true);
  LocalizationMgr::ChangeLanguage(LanguageName::c_french);
  // The test raises the event itself, so the refresh comes through the subscription that enabling
  // the label restored.
  LocalizationMgr::OnLocalLize().raise();
  EXPECT_EQ(label.text(), "Menu principal");
}

TEST_F(LocalizedText, ATextWithoutAKeyKeepsWhatWasWritten) {
  auto& label = h.scene().createObject("plain").addComponent<LocalizationText>();
  // No key was ever set, so there is nothing to look up: the text stays and no missing-key error
  // is logged.
  label.setText("42");
  EXPECT_EQ(label.text(), "42");
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

}  // namespace
