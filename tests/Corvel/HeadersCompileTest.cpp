// Every framework template instantiated once with game types, so that a header that does not compile for
// its real use fails here first.

#include <gtest/gtest.h>

#include <vector>

#include "Corvel/Advanced/Interfaces/ConnectorInterfaces.h"
#include "Corvel/Legacy/Currencies/Transaction.h"
#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/DI/ScriptableDependencyInjection.h"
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

struct Racer : Engine::Component, Corvel::EventSystems::Publisher<Corvel::Interfaces::IMarkable<LevelManagerEvents>*, LevelManagerEvents> {};

class Markable final : public Corvel::Interfaces::IMarkable<LevelManagerEvents> {
public:
    void AddOnTriggered(const Handler& h) override { list_.Add(h); }
    void RemoveOnTriggered(const Handler& h) override { list_.Remove(h); }
    void RemoveAllOnTriggered(Corvel::EventSystems::TargetId t) override { list_.RemoveAll(t); }
    UnitType Type() const override { return type_; }
    void SetType(UnitType t) override { type_ = t; }
    Engine::Vector3 GetPosition() const override { return {}; }

private:
    Corvel::EventSystems::HandlerList<void(const Packer&)> list_;
    UnitType type_{};
};

struct Listener : Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
    void RequireUpdate(const Packer&) override {}
};
struct Answerer : Corvel::DI::CallbackDependencyInjection<LevelManagerEvents, Engine::Component*, bool> {
    bool RequireUpdate(const Packer&) override { return true; }
};
using Channel = Corvel::DI::DIConnector<ProductionType, InteractionEvents>;
struct ChannelListener : Corvel::DI::ScriptableDependencyInjection<InteractionEvents, ProductionType, Channel> {
    void RequireUpdate(const Packer&) override {}
};
struct Purse : Corvel::Currencies::PurseBucket<ProductionType, InteractionEvents, std::vector<int>> {
    using PurseBucket::PurseBucket;
};
struct Shop : Corvel::Currencies::Transaction<ProductionType, InteractionEvents, Purse, std::vector<int>> {
    bool IsCompleted(Purse&, const std::vector<int>&) override { return false; }
};
struct Entry : Corvel::LibS::ParametersBucket<LevelManagerEvents> {};

TEST(Headers, InstantiateWithGameTypes) {
    Markable m;
    Corvel::LibS::LinkedLibrary<LevelManagerEvents, Entry> linked;
    Corvel::LibS::Library<LevelManagerEvents, Entry> asset;
    Purse p(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated);
    Shop shop;
    EXPECT_FALSE(shop.IsCompleted(p, {}));
    EXPECT_EQ(linked.Item(LevelManagerEvents::OnUnitMoved), nullptr);
    EXPECT_FALSE(asset.Has(LevelManagerEvents::OnUnitMoved));
    EXPECT_EQ(m.Type(), UnitType::Enemy);
}

}  // namespace
