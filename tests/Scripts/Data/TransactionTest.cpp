/*
 * These tests cover the two purse transactions, for coins and for heroes, and the lookups beside
 * them. A transaction takes a purse and a change, answers whether it was accepted, updates the
 * purse in place and raises the result on its channel. A probe attached beforehand records what
 * was raised, so each case can compare the answer, the purse and the announcement. A refused
 * change must leave the purse as it was and raise nothing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Scripts/EconomyFixture.h"

namespace {

using namespace EconomyTest;

// A negative amount is a spending. When raised is false there is no announcement to compare, so
// message and saveRequired go unread in that row.
struct CoinCase {
    int balance;
    int amount;
    bool answer;
    int balanceAfter;
    bool raised;
    const char* message;
    bool saveRequired;
};

// Balance, amount -> answer, balance after, raised, message, save flag.
const CoinCase kCoinCases[] = {
    {100, 50, true, 150, true, "150", true},        // a gain saves
    {100, -30, true, 70, true, "70", false},        // a spending does not
    {100, -100, true, 0, true, "0", false},         // exactly the balance
    {100, -101, false, 100, false, "", false},      // one coin more is refused
    {0, -1, false, 0, false, "", false},
    {40, 0, true, 40, true, "40", false},           // a re-announcement
    {0, 0, true, 0, true, "0", false},
    {INT_MAX - 5, 10, false, INT_MAX - 5, false, "", false},  // never wraps round
};

TEST(CurrencyTransaction, CoinTable) {
    for (const CoinCase& c : kCoinCases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        // Channel, probe and purse are new for each row, so no balance or recorded event carries
        // over.
        Data::CurrencyTransaction channel;
        ChannelProbe<Data::CurrencyTransaction> probe;
        probe.Attach(channel);
        Data::PlayerCurrencyPurseBucket purse(Enum::CurrencyType::Coins, InteractionEvents::OnCoinResourceUpdated);
        // The starting balance is set with the probe already attached, and the refused rows still
        // expect zero events, so setting a value directly must not announce anything.
        purse.SetValuation(c.balance);

        EXPECT_EQ(channel.IsCompleted(purse, c.amount), c.answer);
        EXPECT_EQ(purse.Valuation(), c.balanceAfter);
        // This has to be an ASSERT because the lines below index seen[0]. A failure ends the whole
        // test, leaving the later rows unchecked.
        ASSERT_EQ(probe.seen.size(), c.raised ? 1u : 0u);
        if (!c.raised) continue;
        EXPECT_EQ(probe.seen[0].event, static_cast<int>(InteractionEvents::OnCoinResourceUpdated));
        EXPECT_EQ(probe.seen[0].message, c.message);
        // The cost keeps its sign: spending 30 from 100 reports -30, while the message carries the
        // new balance, "70".
        EXPECT_EQ(probe.seen[0].cost, c.amount);
        EXPECT_EQ(probe.seen[0].saveRequired, c.saveRequired);
    }
}

struct HeroCase {
    const char* what;
    std::vector<PersonType> owned;
    std::vector<PersonType> added;
    std::vector<PersonType> after;
    bool saveRequired;
};

// The purse keeps its order and appends only what it lacks: an empty purse given BearGold twice
// ends with one BearGold. Saving is asked for only when something was added, but the event is
// raised even for an empty list.
TEST(ItemTransaction, AddsNewHeroesOnceAndAlwaysAnnounces) {
    const HeroCase cases[] = {
        {"new hero", {PersonType::BearBrown}, {PersonType::BearBlue}, {PersonType::BearBrown, PersonType::BearBlue}, true},
        {"owned hero", {PersonType::BearBrown}, {PersonType::BearBrown}, {PersonType::BearBrown}, false},
        {"same new hero twice", {}, {PersonType::BearGold, PersonType::BearGold}, {PersonType::BearGold}, true},
        {"empty list", {PersonType::BearBrown}, {}, {PersonType::BearBrown}, false},
        {"owned and new", {PersonType::BearBrown}, {PersonType::BearBrown, PersonType::BearPanda},
         {PersonType::BearBrown, PersonType::BearPanda}, true},
    };
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(c.what);
        Data::ItemTransaction channel;
        ChannelProbe<Data::ItemTransaction> probe;
        probe.Attach(channel);
        Data::PlayerItemPurseBucket purse = Purse(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated, c.owned);

        EXPECT_TRUE(channel.IsCompleted(purse, c.added));
        EXPECT_EQ(purse.Valuation(), c.after);
        ASSERT_EQ(probe.seen.size(), 1u);
        EXPECT_EQ(probe.seen[0].event, static_cast<int>(InteractionEvents::OnBearResourceUpdated));
        // The sender is the purse's kind, which tells a listener which group of heroes changed.
        EXPECT_EQ(probe.seen[0].sender, static_cast<int>(ProductionType::Bear));
        EXPECT_EQ(probe.seen[0].saveRequired, c.saveRequired);
    }
}

// None or a number that is no hero would make every later save of the record fail: refused whole.
TEST(ItemTransaction, RefusesAListThatNamesSomethingOtherThanAHero) {
    // Hero numbers run from 0 to 49, so 50 is the first one past the end, and None and -7 lie
    // below the start.
    for (const PersonType bad : {PersonType::None, static_cast<PersonType>(50), static_cast<PersonType>(-7)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        Data::ItemTransaction channel;
        ChannelProbe<Data::ItemTransaction> probe;
        probe.Attach(channel);
        Data::PlayerItemPurseBucket purse =
            Purse(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated, {PersonType::BearBrown});
        // The valid hero comes first on purpose: if heroes were added while the list was being
        // checked, BearGold would already be in the purse when the bad entry is met.
        EXPECT_FALSE(channel.IsCompleted(purse, {PersonType::BearGold, bad}));
        EXPECT_EQ(purse.Valuation(), std::vector<PersonType>{PersonType::BearBrown});
        EXPECT_TRUE(probe.seen.empty());
    }
}

TEST(PlayerItemPurses, LookupByHeroAndKind) {
    Data::PlayerItemPurses purses;
    purses.Content() = {Purse(ProductionType::Human, InteractionEvents::OnPersonResourceUpdated, {PersonType::Cop}),
                        Purse(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated, {PersonType::BearBrown})};
    EXPECT_EQ(purses.GetProduction(PersonType::BearBrown), ProductionType::Bear);
    EXPECT_EQ(purses.GetProduction(PersonType::Cop), ProductionType::Human);
    // The kind is found through the purse that owns the hero. No purse here holds CatGinger, so
    // the answer is None, whatever the hero's name suggests.
    EXPECT_EQ(purses.GetProduction(PersonType::CatGinger), ProductionType::None);
    EXPECT_EQ(purses.Item(PersonType::CatGinger), nullptr);
    EXPECT_EQ(purses.Item(ProductionType::Bear)->Valuation(), std::vector<PersonType>{PersonType::BearBrown});
    EXPECT_EQ(purses.Item(ProductionType::Cat), nullptr);
}

TEST(ItemLibrary, LookupByUnlockingAchievement) {
    auto library = Catalogue(ProductionType::Human, {PersonType::Vorrik, PersonType::Cop, PersonType::Clown});
    library->Content()[1].AchievementEvent = InteractionEvents::OnRaceWon;
    library->Content()[2].AchievementEvent = InteractionEvents::OnRaceWon;
    // Cop and Clown share the event, and the earlier entry wins. An event that no entry carries
    // gives None.
    EXPECT_EQ(library->Item(InteractionEvents::OnRaceWon), PersonType::Cop);
    EXPECT_EQ(library->Item(InteractionEvents::WinInRow), PersonType::None);
}

}  // namespace
