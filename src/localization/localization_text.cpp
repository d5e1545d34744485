/*
 * Keeps a displayed text in step with its key. While enabled, the component listens to
 * LocalizationMgr's event; drawnText() also compares a stamp of key, language and store state,
 * which catches ChangeLanguage(), as that raises nothing. Lookups leave their result in text_.
 * With an empty key no lookup takes place, and setText() decides what is shown.
 */
#include "localization/localization_text.h"

#include "engine/type_builder.h"
#include "localization/localization_mgr.h"

namespace {

// A string of white space alone becomes empty and so counts as no key. For " a b ", first is 1 and
// last is 3, which gives the three characters "a b".
std::string trimmed(std::string s) {
  const char* space = " \t\r\n\f\v";
  auto first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  auto last = s.find_last_not_of(space);
  return s.substr(first, last - first + 1);
}

}  // namespace

ENGINE_DESCRIBE(LocalizationText) {
  t.base<engine::Text>();
  t.field("m_KeyString", &LocalizationText::m_KeyString);
}

void LocalizationText::setKeyString(std::string key) {
  m_KeyString = trimmed(std::move(key));
  OnLocalLize();
}

// Looks the key up on each call, unlike drawnText(), so a missing key is logged each time.
std::string LocalizationText::text() {
  // A text without a key has nothing to look up; it shows what was last written to it.
  if (m_KeyString.empty()) return text_;
  auto found = LocalizationMgr::GetString(m_KeyString);
  text_ = found ? *found : m_KeyString;
  return text_;
}

// While a key is set, the next lookup overwrites this value.
void LocalizationText::setText(std::string value) {
  text_ = std::move(value);
}

void LocalizationText::OnLocalLize() {
  if (m_KeyString.empty()) return;
  setText(LocalizationMgr::GetString(m_KeyString).value_or(m_KeyString));
}

std::string LocalizationText::drawnText() {
  if (m_KeyString.empty()) return text_;
  // The stamp looks like "switch_on", a line break, then "c_english+". The sign turns from - to +
  // once the store has a language, so a text drawn before loading is looked up again.
  std::string lookup = m_KeyString + '\n' + LocalizationMgr::GetCurrentLanguageName() +
                       (LocalizationMgr::IsInit() ? "+" : "-");
  if (lookup != drawnFor_) {
    drawnFor_ = std::move(lookup);
    OnLocalLize();
  }
  return text_;
}

void LocalizationText::onEnable() {
  // A key filled in through the described field has not passed setKeyString(), so it is trimmed
  // here.
  m_KeyString = trimmed(m_KeyString);
  if (!m_Subscription) {
    // The callback holds a Ref instead of a bare `this`, so a call after the component is
    // destroyed does nothing.
    engine::Ref<LocalizationText> self(this);
    m_Subscription = LocalizationMgr::OnLocalLize().add([self] {
      if (auto* t = self.get()) t->OnLocalLize();
    });
  }
}

void LocalizationText::onDisable() {
  if (m_Subscription) LocalizationMgr::OnLocalLize().remove(*m_Subscription);
  m_Subscription.reset();
}
