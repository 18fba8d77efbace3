/*
 * Checks the listener rules of AdEvent: calls follow the order of registration, a one-shot
 * listener goes after its first call, and changes made by a listener during a raise are respected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/ads/AdEvent.h"

namespace varn::test {
namespace {

TEST(AdEventTest, OneShotListenersRunOnceAndOthersStay) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    event.AddOnce([&](const int& v) { calls.push_back("once " + std::to_string(v)); });
    event.Add([&](const int& v) { calls.push_back("always " + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1", "always 2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(AdEventTest, ListenersAddedDuringARaiseWaitAndRemovedOnesDoNotRun) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id
    // assigned further down.
    AdEvent<int>::ListenerId second = 0;
    event.Add([&](const int&) {
        calls.push_back("first");
        event.Remove(second);
        event.AddOnce([&](const int&) { calls.push_back("added"); });
    });
    second = event.Add([&](const int&) { calls.push_back("second"); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Raise(0);
    // The second raise runs the one-shot added by the first; the one it adds itself waits again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

}  // namespace
}  // namespace varn::test
