#pragma once
// Game::BaseContextData: a named bag that one piece of code fills and hands to another: a
// name, one main data value, values by key and callbacks by key. Values are std::any (an
// empty std::any is the null value); each map is made only when its first entry is stored.
// Keys compare exactly, and iteration goes in byte order of the keys. Empty keys and empty
// callbacks are ignored; lookups of absent entries give nullptr or false. Not thread-safe.
//
//   Game::BaseContextData ctx("reward", 3);
//   ctx.Add("coins", 120);
//   if (const int* coins = std::any_cast<int>(ctx["coins"])) ...

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Game {

class BaseContextData {
 public:
  using Values = std::map<std::string, std::any, std::less<>>;
  using Action = std::function<void()>;

  BaseContextData() = default;
  explicit BaseContextData(std::string dataName) : m_Name(std::move(dataName)) {}
  BaseContextData(std::string dataName, std::any data)
      : m_Name(std::move(dataName)), m_Data(std::move(data)) {}
  // Copies the entries of `dataDic` with a non-empty key.
  BaseContextData(std::string dataName, std::any data, const Values& dataDic);

  const std::string& name() const { return m_Name; }
  void setName(std::string name) { m_Name = std::move(name); }
  const std::any& data() const { return m_Data; }
  void setData(std::any data) { m_Data = std::move(data); }

  // The stored value (possibly an empty std::any), or nullptr when the key is empty or
  // absent. The pointer stays valid until that key is removed.
  const std::any* operator[](std::string_view key) const;
  // Stores or replaces the value of a non-empty key.
  void Set(std::string_view key, std::any value);
  void Add(std::string_view key, std::any value) { Set(key, std::move(value)); }
  void Remove(std::string_view key);
  bool ContainsKey(std::string_view key) const;

  // Stores or replaces the callback of a non-empty key; an empty callback is ignored.
  void AddAction(std::string_view key, Action action);
  void RemoveAction(std::string_view key);
  bool ContainsActionKey(std::string_view key) const;
  // The callback, or an empty one.
  Action GetAction(std::string_view key) const;

  // The (key, value) pairs; nothing while no value has been stored.
  Values::const_iterator begin() const { return m_DicDatas ? m_DicDatas->begin() : none().end(); }
  Values::const_iterator end() const { return m_DicDatas ? m_DicDatas->end() : none().end(); }

 private:
  static const Values& none();

  std::string m_Name;
  std::any m_Data;
  std::unique_ptr<Values> m_DicDatas;
  std::unique_ptr<std::map<std::string, Action, std::less<>>> m_DicActions;
};

}  // namespace Game
