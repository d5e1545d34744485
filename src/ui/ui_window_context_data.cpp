/*
 * Keeps named values and named callbacks in two maps that stay unallocated until something is
 * stored. Lookups test the map pointer and the key first, so an empty key or a missing entry
 * yields nullptr, false or an empty callback. Iteration covers the values only.
 */
#include "ui/ui_window_context_data.h"

namespace Game::UI {

namespace {
// With no value map, begin and end both come from this one empty map, so they compare equal and a
// loop runs zero times.
const UIWindowContextData::ValueMap kNoValues;
}  // namespace

UIWindowContextData::UIWindowContextData(std::string dataName, std::any value,
                                         const ValueMap& dataDic)
    : name(std::move(dataName)), data(std::move(value)) {
  // Going through Set skips empty keys and leaves the map unallocated when dataDic is empty.
  for (const auto& [key, v] : dataDic) Set(key, v);
}

// The pointer refers into the map: a Set on the same key changes what it points at, and a Remove
// of that key invalidates it.
const std::any* UIWindowContextData::Get(const std::string& key) const {
  if (!m_DicDatas || key.empty()) return nullptr;
  auto it = m_DicDatas->find(key);
  return it == m_DicDatas->end() ? nullptr : &it->second;
}

void UIWindowContextData::Set(const std::string& key, std::any value) {
  if (key.empty()) return;
  if (!m_DicDatas) m_DicDatas = std::make_unique<ValueMap>();
  (*m_DicDatas)[key] = std::move(value);
}

void UIWindowContextData::Remove(const std::string& key) {
  if (m_DicDatas && !key.empty()) m_DicDatas->erase(key);
}

bool UIWindowContextData::ContainsKey(const std::string& key) const {
  return m_DicDatas && !key.empty() && m_DicDatas->contains(key);
}

void UIWindowContextData::AddAction(const std::string& key, Action action) {
  // An empty action is not stored and does not clear an earlier one under the key; RemoveAction
  // does that.
  if (!action || key.empty()) return;
  if (!m_DicActions) m_DicActions = std::make_unique<std::map<std::string, Action>>();
  (*m_DicActions)[key] = std::move(action);
}

void UIWindowContextData::RemoveAction(const std::string& key) {
  if (m_DicActions && !key.empty()) m_DicActions->erase(key);
}

bool UIWindowContextData::ContainsActionKey(const std::string& key) const {
  return m_DicActions && !key.empty() && m_DicActions->contains(key);
}

// Returns a copy, which stays callable after RemoveAction. The result must be tested before the
// call, as it is empty for an absent key.
UIWindowContextData::Action UIWindowContextData::GetAction(const std::string& key) const {
  if (!m_DicActions || key.empty()) return {};
  auto it = m_DicActions->find(key);
  return it == m_DicActions->end() ? Action{} : it->second;
}

UIWindowContextData::ValueMap::const_iterator UIWindowContextData::begin() const {
  return m_DicDatas ? m_DicDatas->cbegin() : kNoValues.cbegin();
}

UIWindowContextData::ValueMap::const_iterator UIWindowContextData::end() const {
  return m_DicDatas ? m_DicDatas->cend() : kNoValues.cend();
}

}  // namespace Game::UI
