// Plain-object and list pools.

#include "objpool/list_pool.h"
#include "objpool/plain_object_pool.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Bullet {
  int fired = 0;
};

TEST(PlainObjectPool, MakesObjectsWhenEmptyAndReusesTheLastPushedFirst) {
  int pops = 0, pushes = 0;
  // The pop callback runs for new objects as well as reused ones: two made and two reused give 4.
  // Idle objects form a stack, so b, pushed last, comes back before a.
  Game::PlainObjectPool<Bullet> pool([&](Bullet&) { ++pops; },
                                     [&](Bullet& b) {
                                       ++pushes;
                                       b.fired = 0;
                                     });
  auto a = pool.Pop();
  auto b = pool.Pop();
  ASSERT_NE(a, b);
  a->fired = 3;
  pool.Push(a);
  pool.Push(b);
  EXPECT_EQ(pool.Pop(), b);
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_EQ(a->fired, 0) << "the push callback ran";
  EXPECT_EQ(pops, 4);
  EXPECT_EQ(pushes, 2);
}

TEST(PlainObjectPool, PushingTheObjectOnTopAgainIsOneErrorAndKeepsOneCopy) {
  // The harness is here for its log, where the repeated push is reported. The message ends with
  // the object's own text, "A".
  engine::testing::Harness h;
  Game::PlainObjectPool<std::string> pool;
  auto a = std::make_shared<std::string>("A");
  auto b = std::make_shared<std::string>("B");
  pool.Push(a);
  pool.Push(a);
  EXPECT_EQ(pool.idleCount(), 1u);
  EXPECT_EQ(h.log().count("PlainObjectPool error. Trying to push object that is already in the "
                          "pool, obj = A"),
            1);
  // Only the top is compared: under another object the same one goes in again.
  pool.Push(b);
  pool.Push(a);
  EXPECT_EQ(pool.idleCount(), 3u);
  // A null push is dropped without changing the count.
  pool.Push(nullptr);
  EXPECT_EQ(pool.idleCount(), 3u);
}

TEST(ListPool, APushedListComesBackEmptyFromTheNextPop) {
  auto list = Game::ListPool<int>::Pop();
  EXPECT_TRUE(list->empty());
  list->assign({1, 2, 3});
  // The raw address outlives the move into the pool, so the next Pop can be matched against it.
  // The pool is reached through static calls and shared per element type, so no pool object is
  // made here.
  auto* kept = list.get();
  Game::ListPool<int>::Push(std::move(list));
  auto again = Game::ListPool<int>::Pop();
  EXPECT_EQ(again.get(), kept) << "reused, not made anew";
  EXPECT_TRUE(again->empty());
  // The list called again is still held at this point, so the pool cannot hand it out a second
  // time.
  EXPECT_NE(Game::ListPool<int>::Pop(), again) << "none idle: a new one";
}

}  // namespace
