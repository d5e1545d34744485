#pragma once
// A UI text whose string comes from the language store by key. A key without a text in the
// current language shows the key itself.

#include "engine/event.h"
#include "engine/ui/graphic.h"

#include <optional>
#include <string>

class LocalizationText : public engine::Text {
  ENGINE_COMPONENT(LocalizationText)

 public:
  const std::string& keyString() const { return m_KeyString; }
  // Stores the key trimmed of white space at both ends, then refreshes.
  void setKeyString(std::string key);

  // The key's text in the current language, or the key when it has none.
  std::string text() override;
  void setText(std::string value) override;
  // Takes the key's text again (the language may have changed).
  void OnLocalLize();
  // Drawing looks the key up again only when the key, the language or the store changed, so
  // a missing key is reported once, not every frame.
  std::string drawnText() override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::string m_KeyString;
  std::optional<engine::Event<>::Id> m_Subscription;
  std::string drawnFor_;  // key and language the drawn string was looked up for
};
