/*
 * Drives a keyed context object through construction, adding, replacing, removing and iterating.
 * Values and callbacks sit in separate key spaces: iteration shows values alone, while callbacks
 * are reached through GetAction. A lookup by subscript yields a pointer, so null means no such
 * entry, and an empty key is refused for values and callbacks alike.
 */
#include "core/base_context_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::BaseContextData;

std::vector<std::string> keys(const BaseContextData& ctx) {
  std::vector<std::string> out;
  for (const auto& [key, value] : ctx) out.push_back(key);
  return out;
}

TEST(BaseContextData, ANewContextHoldsNothing) {
  BaseContextData ctx("reward", 7);
  EXPECT_EQ(ctx.name(), "reward");
  EXPECT_EQ(std::any_cast<int>(ctx.data()), 7);
  EXPECT_FALSE(ctx.ContainsKey("coins"));
  EXPECT_EQ(ctx["coins"], nullptr);
  EXPECT_TRUE(keys(ctx).empty());
  EXPECT_FALSE(ctx.ContainsActionKey("close"));
  EXPECT_FALSE(ctx.GetAction("close"));
}

TEST(BaseContextData, ValuesByKeyAreStoredReplacedAndRemoved) {
  BaseContextData ctx;
  ctx.Add("coins", 10);
  ctx.Set("coins", 25);
  ctx.Add("title", std::string("小猫"));
  // An empty std::any is still stored, so its lookup gives a non-null pointer to an any without a
  // value.
  ctx.Add("nothing", std::any());
  // Iteration follows key order and not insertion order: "title" went in before "nothing".
  EXPECT_EQ(keys(ctx), (std::vector<std::string>{"coins", "nothing", "title"}));
  // The pointer form of any_cast returns null on a type mismatch instead of throwing, so the
  // dereference needs the exact stored type.
  EXPECT_EQ(*std::any_cast<int>(ctx["coins"]), 25);
  EXPECT_EQ(*std::any_cast<std::string>(ctx["title"]), "小猫");
  ASSERT_NE(ctx["nothing"], nullptr) << "a stored null is an entry";
  EXPECT_FALSE(ctx["nothing"]->has_value());
  EXPECT_EQ(std::any_cast<std::string>(ctx["coins"]), nullptr) << "the wrong type reads as null";
  EXPECT_FALSE(ctx.ContainsKey("Coins")) << "keys compare exactly";

  ctx.Remove("coins");
  ctx.Remove("absent");
  ctx.Remove("");
  EXPECT_EQ(keys(ctx), (std::vector<std::string>{"nothing", "title"}));
}

TEST(BaseContextData, EmptyKeysAndEmptyCallbacksAreIgnored) {
  BaseContextData ctx;
  ctx.Add("", 1);
  EXPECT_TRUE(keys(ctx).empty());
  EXPECT_FALSE(ctx.ContainsKey(""));
  EXPECT_EQ(ctx[""], nullptr);
  ctx.AddAction("close", nullptr);
  // The callback here is a real one, so the empty key alone is what gets it refused.
  ctx.AddAction("", [] {});
  EXPECT_FALSE(ctx.ContainsActionKey("close"));
  EXPECT_FALSE(ctx.ContainsActionKey(""));
}

TEST(BaseContextData, CallbacksByKeyAreStoredReplacedAndRemoved) {
  BaseContextData ctx;
  int which = 0;
  ctx.AddAction("close", [&] { which = 1; });
  ctx.AddAction("close", [&] { which = 2; });
  ASSERT_TRUE(ctx.ContainsActionKey("close"));
  ctx.GetAction("close")();
  EXPECT_EQ(which, 2);
  ctx.RemoveAction("close");
  EXPECT_FALSE(ctx.ContainsActionKey("close"));
  EXPECT_FALSE(ctx.GetAction("close"));
  EXPECT_TRUE(keys(ctx).empty()) << "callbacks are not values";
}

TEST(BaseContextData, AMapGivenAtConstructionIsCopiedWithoutItsEmptyKey) {
  BaseContextData::Values given{{"", 1}, {"a", 2}, {"b", 3}};
  BaseContextData ctx("copied", {}, given);
  // Goes into the caller's map after construction; a context sharing that map would list "c" as
  // well.
  given["c"] = 4;
  EXPECT_EQ(keys(ctx), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*std::any_cast<int>(ctx["b"]), 3);
}

}  // namespace
