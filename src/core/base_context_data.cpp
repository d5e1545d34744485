/*
 * Keeps values and callbacks in two separate maps, so the same key may stand in both without
 * conflict. Every operation first copes with a map that has not been made yet, which lets an
 * unused bag stay without either.
 */
#include "core/base_context_data.h"

namespace Game {

BaseContextData::BaseContextData(std::string dataName, std::any data, const Values& dataDic)
    : m_Name(std::move(dataName)), m_Data(std::move(data)) {
  for (const auto& [key, value] : dataDic) Set(key, value);
}

// One shared empty map gives begin() and end() equal iterators from the same container while no
// value map exists.
const BaseContextData::Values& BaseContextData::none() {
  static const Values empty;
  return empty;
}

const std::any* BaseContextData::operator[](std::string_view key) const {
  if (!m_DicDatas || key.empty()) return nullptr;
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  auto it = m_DicDatas->find(key);
  return it == m_DicDatas->end() ? nullptr : &it->second;
}

void BaseContextData::Set(std::string_view key, std::any value) {
  if (key.empty()) return;
  if (!m_DicDatas) m_DicDatas = std::make_unique<Values>();
  if (auto it = m_DicDatas->find(key); it != m_DicDatas->end()) {
    // Assigning in place keeps the node, so pointers handed out earlier by operator[] now see the
    // new value.
    it->second = std::move(value);
  } else {
    m_DicDatas->emplace(std::string(key), std::move(value));
  }
}

void BaseContextData::Remove(std::string_view key) {
  if (!m_DicDatas || key.empty()) return;
  if (auto it = m_DicDatas->find(key); it != m_DicDatas->end()) m_DicDatas->erase(it);
}

bool BaseContextData::ContainsKey(std::string_view key) const {
  return m_DicDatas && !key.empty() && m_DicDatas->contains(key);
}

void BaseContextData::AddAction(std::string_view key, Action action) {
  if (key.empty() || !action) return;
  if (!m_DicActions) m_DicActions = std::make_unique<decltype(m_DicActions)::element_type>();
  (*m_DicActions)[std::string(key)] = std::move(action);
}

void BaseContextData::RemoveAction(std::string_view key) {
  if (!m_DicActions || key.empty()) return;
  if (auto it = m_DicActions->find(key); it != m_DicActions->end()) m_DicActions->erase(it);
}

bool BaseContextData::ContainsActionKey(std::string_view key) const {
  return m_DicActions && !key.empty() && m_DicActions->contains(key);
}

// Returns a copy, so a caller can still run the callback after its entry is removed or replaced.
BaseContextData::Action BaseContextData::GetAction(std::string_view key) const {
  if (!m_DicActions || key.empty()) return {};
  auto it = m_DicActions->find(key);
  return it == m_DicActions->end() ? Action{} : it->second;
}

}  // namespace Game
