#pragma once
// A small economy for tests: a scene with a DataManager on in-memory stores, the two channels, and a default
// record with one purse per hero kind. Tests add the components they exercise before Boot().

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveSerializer.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Managers/DataManager.h"

namespace EconomyTest {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
using Enum::InteractionEvents;
using Enum::PersonType;
using Enum::ProductionType;

// Records every change raised on a channel.
template <class TChannel>
struct ChannelProbe {
    using Packer = typename TChannel::Packer;
    struct Seen {
        int event;
        int sender;
        std::string message;
        int cost;
        bool saveRequired;
    };
    void Hear(const Packer& change) {
        seen.push_back({static_cast<int>(change.Event), static_cast<int>(change.Sender), change.Message, change.Cost,
                        change.SaveRequired});
    }
    void Attach(TChannel& channel) { channel.AddOnTriggered(TChannel::Handler::template Bind<&ChannelProbe::Hear>(*this)); }
    std::vector<Seen> seen;
};

inline Data::PlayerItemPurseBucket Purse(ProductionType kind, InteractionEvents event, std::vector<PersonType> heroes = {}) {
    Data::PlayerItemPurseBucket purse(kind, event);
    purse.SetValuation(std::move(heroes));
    return purse;
}

// The default record as the editor authors it: four empty purses.
inline Data::PlayerData AuthoredRecord() {
    Data::PlayerData data;
    data.ItemPurses.Content() = {Purse(ProductionType::Human, InteractionEvents::OnPersonResourceUpdated),
                                 Purse(ProductionType::Bunny, InteractionEvents::OnBunnyResourceUpdated),
                                 Purse(ProductionType::Bear, InteractionEvents::OnBearResourceUpdated),
                                 Purse(ProductionType::Cat, InteractionEvents::OnCatResourceUpdated)};
    return data;
}

inline std::unique_ptr<Data::ItemLibrary> Catalogue(ProductionType kind, std::vector<PersonType> heroes) {
    auto library = std::make_unique<Data::ItemLibrary>();
    library->Type = kind;
    for (PersonType hero : heroes) {
        Data::ItemBucket entry;
        entry.SetKey(hero);
        library->Content().push_back(entry);
    }
    return library;
}

struct Economy {
    explicit Economy(std::uint64_t seed = 1234) : driver(seed) {
        cohorts.Cohorts = {Data::Cohort{Enum::CohortEnum::C, {0, 1, 2, 3}}, Data::Cohort{Enum::CohortEnum::K, {1, 0, 3, 2}},
                           Data::Cohort{Enum::CohortEnum::T, {3, 2, 1, 0}}};
        auto& go = scene().CreateObject("Data");
        data = &go.AddComponent<Managers::DataManager>();
        data->CurrencyTransaction = &coins;
        data->ItemTransaction = &items;
        data->_playerData = AuthoredRecord();
        data->_cohortLibrary = &cohorts;
        data->_preferences = &prefs;
        data->_serializer = &saves;
    }
    Engine::Scene& scene() { return *driver.scene; }
    // Boots the scene and loads the record, as the game manager's boot does.
    void Start() {
        scene().Boot();
        data->LoadData();
    }
    Data::PlayerData& record() { return data->PlayerData(); }

    // Declared first: they outlive the scene, as the application's assets do.
    Engine::MemoryPreferenceStore prefs;
    Engine::MemorySaveSerializer saves;
    Data::CurrencyTransaction coins;
    Data::ItemTransaction items;
    Data::CohortLibrarySO cohorts;
    TestSupport::FrameDriver driver;
    Managers::DataManager* data = nullptr;
};

}  // namespace EconomyTest
