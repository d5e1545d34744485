#pragma once
// The bag of data handed to a window's show and hide hooks: a name, one main value, named
// values and named callbacks. Both maps are made when their first entry is stored; bad keys
// and empty callbacks are ignored, and lookups of what is not there give nothing.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Game::UI {

class UIWindowContextData {
 public:
  using ValueMap = std::map<std::string, std::any>;
  using Action = std::function<void()>;

  UIWindowContextData() = default;
  explicit UIWindowContextData(std::string dataName) : name(std::move(dataName)) {}
  UIWindowContextData(std::string dataName, std::any value)
      : name(std::move(dataName)), data(std::move(value)) {}
  // The entries of `dataDic` are copied in (an empty key is skipped).
  UIWindowContextData(std::string dataName, std::any value, const ValueMap& dataDic);

  std::string name;
  std::any data;

  // The value under `key`, or nullptr (the indexer's read).
  const std::any* Get(const std::string& key) const;
  // Adds or replaces (the indexer's write); an empty key is ignored.
  void Set(const std::string& key, std::any value);
  void Add(const std::string& key, std::any value) { Set(key, std::move(value)); }
  void Remove(const std::string& key);
  bool ContainsKey(const std::string& key) const;

  void AddAction(const std::string& key, Action action);
  void RemoveAction(const std::string& key);
  bool ContainsActionKey(const std::string& key) const;
  // The callback under `key`, or an empty one.
  Action GetAction(const std::string& key) const;

  // The named values in key order; nothing before the first is stored.
  ValueMap::const_iterator begin() const;
  ValueMap::const_iterator end() const;

 private:
  std::unique_ptr<ValueMap> m_DicDatas;
  std::unique_ptr<std::map<std::string, Action>> m_DicActions;
};

}  // namespace Game::UI
