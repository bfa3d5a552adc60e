// The name tags: the player's own name and flag from the record, random names and flags for the rivals, and
// the rival name pool's mix of nicknames and generated names.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Random.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"
#include "Scripts/PlayerInfoRider.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Data = Assets::Scripts::Data;
using Assets::Scripts::NameRiderField;
using Assets::Scripts::PlayerInfoRider;
using Enum::LevelManagerEvents;

// Checks the share of generated names over many draws, and that an empty pool still gives a name.
TEST(PoolNameDataSO, AboutOneNameInThreeIsAGeneratedPlayerName) {
    Data::PoolNameDataSO names;
    names._namesList = {"SwiftFox", "Котик_2012", "MoonCat", "Зайка"};
    // A fixed seed repeats the same draws in each run, so the statistical checks below do not fail
    // by chance now and then.
    Engine::Random random(77);
    std::map<std::string, int> pooled;
    int generated = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        const std::string name = names.GetRandomName(random);
        if (name.starts_with("Player_")) {
            // "Player_" has 7 characters, so the number starts at index 7: Player_42 gives 42.
            // Text without a leading number would make stoi throw and fail the test.
            const int n = std::stoi(name.substr(7));
            EXPECT_TRUE(n >= 0 && n <= 99) << name;
            ++generated;
        } else {
            ++pooled[name];
        }
    }
    // Indices 0 to 5 for four names: 4 of 6 draws name a pooled name, 2 of 6 a generated one.
    EXPECT_EQ(pooled.size(), 4u);
    // The margin of 0.03 is 180 of the 6000 draws, so about 1820 to 2180 generated names pass.
    // That is roughly five standard deviations, wide for chance but narrow enough to notice a
    // different share.
    EXPECT_NEAR(generated / double(draws), 1.0 / 3.0, 0.03);
    // Each pooled name is expected about 1000 times, which shows that none of them is favoured.
    for (const auto& [name, n] : pooled) EXPECT_NEAR(n / double(draws), 1.0 / 6.0, 0.03) << name;

    Data::PoolNameDataSO empty;
    EXPECT_TRUE(empty.GetRandomName(random).starts_with("Player_"));
}

class Mode final : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    void Announce(LevelManagerEvents event) {
        Packer p;
        p.Event = event;
        RaiseOnTriggered(p);
    }
};

// Answers the rider's request for the player's record. The request's content is ignored, and a
// null record plays the case in which there is no data.
class Conductor final
    : public Corvel::DI::CallbackDependencyInjection<Enum::DataEvents, Engine::Component*, Data::PlayerData*> {
public:
    Data::PlayerData* record = nullptr;
    Data::PlayerData* RequireUpdate(const Packer&) override { return record; }
};

// The mode's event reaches the rider, and the rider then asks the conductor for the record. Tag 0
// belongs to the player and the other two to rivals.
struct RiderFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    // The driver must stay declared above this line: the scene reference and the components below
    // are initialised from it in declaration order.
    Engine::Scene& scene = *driver.scene;
    Data::PlayerData record;
    Data::CountryLibrary flags;
    Data::PoolNameDataSO names;
    Mode& mode = scene.CreateObject("Mode").AddComponent<Mode>();
    PlayerInfoRider& rider = scene.CreateObject("Rider").AddComponent<PlayerInfoRider>();
    Conductor& conductor = scene.CreateObject("Conductor").AddComponent<Conductor>();
    struct Tag {
        Engine::Label* label;
        Engine::SpriteRenderer* flag;
        Engine::Image* icon;
    };
    std::vector<Tag> tags;

    RiderFixture() {
        record.Name = "Hero_1";
        record.Country = Enum::CountryType::Japan;
        conductor.record = &record;
        // The conductor listens to the rider, because the request for data comes from there.
        conductor._invokers = {&rider};
        // Only two countries get a flag, so any other one serves as a country without an entry.
        // The sprite's name tells the pictures apart in the checks.
        for (auto [country, picture] : {std::pair{Enum::CountryType::Japan, "jp"}, std::pair{Enum::CountryType::France, "fr"}}) {
            Data::CountryBucket b;
            b.SetKey(country);
            b.CountrySprite.name = picture;
            flags.Content().push_back(b);
        }
        names._namesList = {"SwiftFox", "MoonCat"};
        for (int i = 0; i < 3; ++i) {
            auto& go = scene.CreateObject("Tag" + std::to_string(i));
            Tag t{&go.AddComponent<Engine::Label>(), &go.AddComponent<Engine::SpriteRenderer>(), &go.AddComponent<Engine::Image>()};
            tags.push_back(t);
            // The last value marks the player's own field, which is true for the first tag only.
            rider._nameFields.push_back(NameRiderField{t.flag, t.icon, t.label, i == 0});
        }
        rider._invokers = {&mode};
        rider._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        rider._names = &names;
        rider._countryLibrary = &flags;
        scene.Boot();
    }
};

TEST_F(RiderFixture, ThePlayersTagShowsTheRecordAndTheRivalsGetPooledNamesAndFlags) {
    mode.Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(tags[0].label->text(), "Hero_1");
    EXPECT_EQ(tags[0].flag->sprite.name, "jp");
    EXPECT_EQ(tags[0].icon->sprite.name, "jp");
    for (int i = 1; i < 3; ++i) {
        const std::string& name = tags[i].label->text();
        EXPECT_TRUE(name == "SwiftFox" || name == "MoonCat" || name.starts_with("Player_")) << name;
        const std::string& flag = tags[i].flag->sprite.name;
        EXPECT_TRUE(flag == "jp" || flag == "fr") << flag;
        // The world sprite and the interface icon must show the same flag, so the country is drawn
        // once per rival and not once per picture.
        EXPECT_EQ(tags[i].icon->sprite.name, flag);
    }
    // A marker text: if the rider reacted to an event outside its list, it would overwrite this
    // with a name.
    tags[1].label->SetText("untouched");
    mode.Announce(LevelManagerEvents::OnStartStateLoaded);  // not listed
    EXPECT_EQ(tags[1].label->text(), "untouched");
}

TEST_F(RiderFixture, ACountryWithoutAFlagOrAMissingRecordLeavesThePlayersTagAsItWas) {
    tags[0].flag->sprite.name = "old";
    record.Country = Enum::CountryType::Brazil;  // no entry
    mode.Announce(LevelManagerEvents::OnSetupStateLoaded);
    // The name and the flag are set independently, so a failed flag lookup does not hold back the
    // name.
    EXPECT_EQ(tags[0].label->text(), "Hero_1");
    EXPECT_EQ(tags[0].flag->sprite.name, "old");

    // Without a record there is no name to show either, so the text set here must survive the
    // event.
    conductor.record = nullptr;
    tags[0].label->SetText("kept");
    mode.Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(tags[0].label->text(), "kept");
}

}  // namespace
