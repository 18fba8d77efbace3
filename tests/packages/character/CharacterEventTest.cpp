/*
 * Checks that an event calls its listeners in the order they were added, and that the list can be
 * changed by handle, by owner, or from inside a listener while it is being raised.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "packages/character/CharacterEvent.h"

namespace varn::test {
namespace {

TEST(CharacterEventTest, ListenersHearRaisesInOrderWithTheArguments) {
    CharacterEvent<int, const std::string&> event;
    std::vector<std::string> heard;
    event.AddListener([&heard](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    event.AddListener([&heard](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(CharacterEventTest, RemovingDuringARaiseSkipsAtOnceAndAddingWaitsForTheNext) {
    CharacterEvent<> event;
    std::vector<std::string> heard;
    int second = 0;
    event.AddListener([&] {
        heard.push_back("first");
        // second is captured by reference because its handle is only assigned after this listener
        // has been added.
        event.RemoveListener(second);
        event.AddListener([&heard] { heard.push_back("added"); });
    });
    second = event.AddListener([&heard] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    heard.clear();
    event.Invoke();
    // The first listener adds one more on every raise, but the one added now has to wait, so
    // "added" is heard once and not twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST(CharacterEventTest, AnOwnerDropsAllOfItsListenersAtOnce) {
    CharacterEvent<> event;
    int owner = 0;
    int calls = 0;
    event.AddListener([&calls] { ++calls; }, &owner);
    event.AddListener([&calls] { ++calls; }, &owner);
    event.AddListener([&calls] { calls += 10; });
    EXPECT_TRUE(event.HasListener(&owner));
    event.RemoveListeners(&owner);
    EXPECT_FALSE(event.HasListener(&owner));
    event.Invoke();
    // The unowned listener adds 10, so any owned one still running would show as 11 or 12.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace varn::test
