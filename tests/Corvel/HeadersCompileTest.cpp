// Every framework template instantiated once with game types, so that a header that does not compile for
// its real use fails here first.

#include <gtest/gtest.h>

#include <vector>

#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Corvel/Legacy/Currencies/Transaction.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Interfaces/IMarkable.h"
#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/UnitType.h"

namespace {

using namespace Assets::Scripts::Enum;

// The interface's methods are implemented here, while the subscriber list, Packer and Handler come
// from the PublisherOf base that wraps the interface.
class Markable final : public Corvel::EventSystems::PublisherOf<Corvel::Interfaces::IMarkable<LevelManagerEvents>> {
public:
    UnitType Type() const override { return type_; }
    void SetType(UnitType t) override { type_ = t; }
    Engine::Vector3 GetPosition() const override { return {}; }
    void Move() {
        Packer p;
        p.Event = LevelManagerEvents::OnUnitMoved;
        p.Sender = this;
        RaiseOnTriggered(p);
    }

private:
    UnitType type_{};
};

struct MoveCounter {
    int moves = 0;
    // The comparison adds 1 for a payload with a sender and 0 for one without, so a count of 1
    // proves both that the event arrived and that Move filled in Sender.
    void On(const Markable::Packer& p) { moves += p.Sender != nullptr; }
};

struct Purse : Corvel::Currencies::PurseBucket<ProductionType, InteractionEvents, std::vector<int>> {
    using PurseBucket::PurseBucket;
};
struct Shop : Corvel::Currencies::Transaction<ProductionType, InteractionEvents, Purse, std::vector<int>> {
    // The override keyword ties this signature to the base, so a change of the purse or price type
    // there stops the build here.
    bool IsCompleted(Purse&, const std::vector<int>&) override { return false; }
};
struct Entry : Corvel::LibS::ParametersBucket<LevelManagerEvents> {};

TEST(Headers, InstantiateWithGameTypes) {
    Markable m;
    MoveCounter counter;
    m.AddOnTriggered(Markable::Handler::Bind<&MoveCounter::On>(counter));
    m.Move();
    EXPECT_EQ(counter.moves, 1);
    // Neither library is given content, so the lookups below take the missing-key path: null from
    // Item and false from Has.
    Corvel::LibS::LinkedLibrary<LevelManagerEvents, Entry> linked;
    Corvel::LibS::Library<LevelManagerEvents, Entry> asset;
    Purse p(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated);
    Shop shop;
    EXPECT_FALSE(shop.IsCompleted(p, {}));
    EXPECT_EQ(linked.Item(LevelManagerEvents::OnUnitMoved), nullptr);
    EXPECT_FALSE(asset.Has(LevelManagerEvents::OnUnitMoved));
    // SetType was not called, so this reads the value-initialized type_ and holds as long as Enemy
    // is the enumerator with value zero.
    EXPECT_EQ(m.Type(), UnitType::Enemy);
}

}  // namespace
