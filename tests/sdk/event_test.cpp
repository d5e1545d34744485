/*
 * Checks how sdk::Event calls its handlers: in the order they were added and inside raise()
 * itself. A raise works on the handlers as they stood when it began, and one that throws is logged
 * without holding up the rest. The id from add() is what remove() takes.
 */
#include "sdk/event.h"

#include "engine/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SdkEvent, HandlersHearEventsInOrderAndChangesDuringARaiseWaitForTheNext) {
  sdk::Event<int> event;
  std::vector<std::string> heard;
  // Declared ahead of the first handler, which captures it by reference; the real id is known only
  // once the second handler has been added.
  sdk::Event<int>::Id second = 0;
  event.add([&](int v) {
    heard.push_back("first " + std::to_string(v));
    // Removing a later handler and adding a new one mid-raise leaves this raise as it was.
    event.remove(second);
    event.add([&](int w) { heard.push_back("added " + std::to_string(w)); });
  });
  second = event.add([&](int v) { heard.push_back("second " + std::to_string(v)); });

  event.raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));
  heard.clear();
  event.raise(2);
  // The second raise adds another "added" handler, just as the first did, yet only one "added 2"
  // is heard: the newest waits again.
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(SdkEvent, AFailingHandlerIsLoggedAndTheOthersStillHear) {
  engine::LogCapture log;
  sdk::Event<> event;
  int heard = 0;
  event.add([] { throw std::runtime_error("handler broke"); });
  event.add([&] { ++heard; });
  event.raise();
  EXPECT_EQ(heard, 1);
  ASSERT_EQ(log.lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.contains("handler broke"));
}

TEST(SdkEvent, RemovingAnUnknownIdChangesNothing) {
  sdk::Event<> event;
  int heard = 0;
  auto id = event.add([&] { ++heard; });
  event.remove(id + 100);
  event.raise();
  EXPECT_EQ(heard, 1);
  event.remove(id);
  EXPECT_TRUE(event.empty());
}

}  // namespace
