/*
 * Fixes the calling order, the removal rule and the behaviour during a raise of a list of
 * callbacks. Handlers are added with a target and a key, or as a member function of a target, and
 * later removed by the same pair. The last two tests change the list from inside a handler: a
 * raise in progress keeps to the list it began with, and a new or nested raise uses the current
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Wordloom/Scripts/Util/Action.h"

namespace {

using Wordloom::Action;

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Hear(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(WordloomAction, RaiseCallsHandlersInSubscriptionOrderAndEmptyDoesNothing) {
    Action<int> action;
    action.Invoke(1);
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    action.Add<&Listener::Hear>(&a);
    action.Add<&Listener::Hear>(&b);
    action.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(WordloomAction, RemoveTakesOutTheLastEqualHandler) {
    Action<int> action;
    std::vector<std::string> log;
    // Both hold 0, yet they count as different keys, because a key is compared by its address.
    static constexpr char kFirst = 0, kSecond = 0;
    int target = 0;
    action.Add(&target, &kFirst, [&](int) { log.push_back("1"); });
    action.Add(&target, &kSecond, [&](int) { log.push_back("2"); });
    action.Add(&target, &kFirst, [&](int) { log.push_back("3"); });
    // Handlers 1 and 3 share this pair; the later one goes, leaving 1 and 2.
    EXPECT_TRUE(action.Remove(&target, &kFirst));
    action.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    action.RemoveAll(&target);
    EXPECT_EQ(action.Count(), 0u);
    EXPECT_FALSE(action.Remove(&target, &kFirst));
}

TEST(WordloomAction, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Action<> action;
    std::vector<std::string> log;
    static constexpr char kOp = 0;
    int a = 0, b = 0, late = 0;
    action.Add(&a, &kOp, [&] {
        log.push_back("a");
        action.Remove(&b, &kOp);                                  // still called in this raise
        action.Add(&late, &kOp, [&] { log.push_back("late"); });  // only from the next raise
    });
    action.Add(&b, &kOp, [&] { log.push_back("b"); });
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    // Removes the handler that would add another late one.
    action.RemoveAll(&a);
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(WordloomAction, NestedRaiseSkipsHandlersRemovedBeforeItBegan) {
    Action<> action;
    std::vector<std::string> log;
    static constexpr char kOp = 0;
    int a = 0, b = 0;
    bool nested = false;
    action.Add(&a, &kOp, [&] {
        log.push_back("a");
        // Stops the recursion after one nested raise.
        if (nested) return;
        nested = true;
        action.Remove(&b, &kOp);
        action.Invoke();  // b is gone for this raise, though the outer one still calls it
    });
    action.Add(&b, &kOp, [&] { log.push_back("b"); });
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(action.Count(), 1u);
}

}  // namespace
