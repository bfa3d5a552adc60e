// Channels, purses and transactions: a refused change leaves no trace but the latest request.

#include <gtest/gtest.h>

#include <vector>

#include "Corvel/Legacy/Currencies/Transaction.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace {

using Assets::Scripts::Enum::CurrencyType;
using Assets::Scripts::Enum::InteractionEvents;
using Packer = Corvel::EventSystems::ArgPacker<CurrencyType, InteractionEvents>;
using Handler = Corvel::EventSystems::LevelEvents<CurrencyType, InteractionEvents>;

class CoinPurse : public Corvel::Currencies::PurseBucket<CurrencyType, InteractionEvents, int> {
public:
    using PurseBucket::PurseBucket;
};

// A coin transaction as the game's is meant to be: no balance below zero.
class TestCoinTransaction : public Corvel::Currencies::Transaction<CurrencyType, InteractionEvents, CoinPurse, int> {
public:
    // Works in a fixed order: remember the request, test the balance, change the purse, then tell
    // the handlers. A negative value is a withdrawal.
    bool IsCompleted(CoinPurse& customer, const int& value) override {
        // Stored before the balance test, so a refused request also becomes the latest one. Only a
        // pointer is kept, so the purse must outlive any use of LastCustomer.
        _customer = &customer;
        _value = value;
        // With a balance of 50, a change of -51 would give -1 and is refused, while -50 gives 0
        // and passes. Returning here leaves the purse untouched and the handlers uncalled.
        if (customer.Valuation() + value < 0) return false;
        // The purse changes before Invoke, so a handler that reads it sees the new balance.
        customer.SetValuation(customer.Valuation() + value);
        Packer p;
        p.Event = customer.AchievementEvent;
        p.Sender = customer.Key();
        // Cost carries the change, not the resulting balance.
        p.Cost = value;
        p.SaveRequired = true;
        Invoke(p);
        return true;
    }
    [[nodiscard]] const CoinPurse* LastCustomer() const { return _customer; }
    [[nodiscard]] int LastValue() const { return _value; }
};

struct Hearer {
    std::vector<Packer> heard;
    // Keeps a copy of each packet, so a test can inspect it after the call that raised it has
    // returned.
    void On(const Packer& p) { heard.push_back(p); }
    // The handler refers to this object, so a Hearer has to stay alive and in place while it is
    // subscribed.
    Handler H() { return Handler::Bind<&Hearer::On>(*this); }
};

TEST(PurseBucketTest, MadeWithKeyAndEventAndZeroBalance) {
    const CoinPurse purse(CurrencyType::Coins, InteractionEvents::OnCoinResourceUpdated);
    EXPECT_EQ(purse.Key(), CurrencyType::Coins);
    EXPECT_EQ(purse.AchievementEvent, InteractionEvents::OnCoinResourceUpdated);
    EXPECT_EQ(purse.Valuation(), 0);
    EXPECT_TRUE(purse.Name.empty());
}

TEST(ChannelTest, InvokeWithNoHandlerDoesNothingAndEachSubscriptionIsCalled) {
    TestCoinTransaction channel;
    channel.Invoke({});  // nobody listens
    Hearer one, two;
    channel.AddOnTriggered(one.H());
    channel.AddOnTriggered(two.H());
    // The same handler is added a second time on purpose: the channel does not merge duplicates,
    // so one Invoke reaches this hearer twice.
    channel.AddOnTriggered(two.H());
    channel.Invoke({});
    EXPECT_EQ(one.heard.size(), 1u);
    EXPECT_EQ(two.heard.size(), 2u);
}

TEST(TransactionTest, AllowedChangeIsAppliedThenRaised) {
    TestCoinTransaction coins;
    CoinPurse purse(CurrencyType::Coins, InteractionEvents::OnCoinResourceUpdated);
    // The handler sees the purse already changed.
    struct BalanceReader {
        const CoinPurse* purse;
        // -1 is a balance this transaction never allows, so it shows whether the handler ran at
        // all.
        int seen = -1;
        void On(const Packer&) { seen = purse->Valuation(); }
    } reader{&purse};
    Hearer hearer;
    coins.AddOnTriggered(hearer.H());
    coins.AddOnTriggered(Handler::Bind<&BalanceReader::On>(reader));

    EXPECT_TRUE(coins.IsCompleted(purse, 120));
    EXPECT_EQ(purse.Valuation(), 120);
    EXPECT_EQ(reader.seen, 120);
    ASSERT_EQ(hearer.heard.size(), 1u);
    EXPECT_EQ(hearer.heard[0].Event, InteractionEvents::OnCoinResourceUpdated);
    EXPECT_EQ(hearer.heard[0].Cost, 120);
    EXPECT_TRUE(hearer.heard[0].SaveRequired);
}

TEST(TransactionTest, RefusedChangeChangesNothingAndRaisesNothing) {
    TestCoinTransaction coins;
    CoinPurse purse(CurrencyType::Coins, InteractionEvents::OnCoinResourceUpdated);
    // The deposit is made before the hearer subscribes, so its notice is not heard and the list
    // stays empty unless the refusal raises something.
    ASSERT_TRUE(coins.IsCompleted(purse, 50));
    Hearer hearer;
    coins.AddOnTriggered(hearer.H());

    EXPECT_FALSE(coins.IsCompleted(purse, -51));
    EXPECT_EQ(purse.Valuation(), 50);
    EXPECT_TRUE(hearer.heard.empty());
    // The refused request is still the latest one.
    EXPECT_EQ(coins.LastCustomer(), &purse);
    EXPECT_EQ(coins.LastValue(), -51);

    EXPECT_TRUE(coins.IsCompleted(purse, -50));  // down to exactly zero is allowed
    EXPECT_EQ(purse.Valuation(), 0);
}

}  // namespace
