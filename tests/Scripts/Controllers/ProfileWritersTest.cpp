// The name and country writers, on the player record through the player-data conductor.

#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Controllers/UIControllers/ProfileWriters.h"
#include "Scripts/EconomyFixture.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/TextServices/CustomInputValidation.h"

namespace {

using namespace EconomyTest;
namespace Controllers = Assets::Scripts::Controllers;
using Enum::CountryType;
using Enum::LevelManagerEvents;

// Stands in for the publisher of level states. As an engine component it can live on a scene
// object and be listed in the writers' invokers, so a test drives the writers by raising events by
// hand.
class StateAnnouncer : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    void Announce(LevelManagerEvents e) {
        Packer p;
        p.Event = e;
        p.Sender = this;
        RaiseOnTriggered(p);
    }
};

// The constructor builds and wires the objects; each test then calls Start() itself before it
// announces a state. A change travels from the field or toggle to its writer, from there to the
// conductor, and through the data manager to the saved record.
struct Profile : Economy {
    Profile() {
        auto& go = scene().CreateObject("Profile");
        state = &go.AddComponent<StateAnnouncer>();
        auto& fieldObject = scene().CreateObject("Field", &go.transform());
        field = &fieldObject.AddComponent<Engine::InputField>();
        field->validator = &validator;
        names = &go.AddComponent<Controllers::NameWriter>();
        names->_nameField = field;
        names->_invokers.push_back(state);
        // Limits set-up to OnStateCreated. An event outside this list must leave the field
        // untouched, which the first test checks with OnStartStateLoaded.
        names->SetInitializingEvents({LevelManagerEvents::OnStateCreated});

        countries = &go.AddComponent<Controllers::CountryWriter>();
        countries->_countryDropdown = &scene().CreateObject("Flag", &go.transform()).AddComponent<Engine::Image>();
        // A recognisable starting picture: a test can tell "the writer left it alone" from "the
        // writer set a flag" by the sprite's name.
        countries->_countryDropdown->sprite = {"before", {48, 32}};
        countries->_noCountryNote = &scene().CreateObject("NoCountry", &go.transform());
        countries->_invokers.push_back(state);
        countries->SetInitializingEvents({LevelManagerEvents::OnStateCreated});
        auto& group = scene().CreateObject("Group", &go.transform()).AddComponent<Engine::ToggleGroup>();
        // Only these three countries get a toggle. Brazil is left out, and the last test relies on
        // that to have a stored country without a flag.
        for (auto [country, flag] : {std::pair{CountryType::Pirates, "flag-pirates"}, std::pair{CountryType::Japan, "flag-japan"},
                                     std::pair{CountryType::Egypt, "flag-egypt"}}) {
            auto& t = scene().CreateObject(flag, &go.transform());
            t.AddComponent<Engine::Image>().sprite = {flag, {48, 32}};
            auto& toggle = t.AddComponent<Engine::Toggle>();
            // Sharing a group means that turning one flag on turns the previous one off, so a
            // single click can change two toggles.
            toggle.SetGroup(&group);
            Controllers::CountrySelectableReference entry;
            entry.SetKey(country);
            entry._countrySelectable = &toggle;
            countries->_toggles.Content().push_back(entry);
        }

        auto& conductorObject = scene().CreateObject("Conductor");
        conductor = &conductorObject.AddComponent<Assets::Scripts::Helpers::DataServices::PlayerDataConductor>();
        conductor->_dataManager = data;
        // Neither writer is given the data manager here, so a new name or country reaches the
        // record only because the conductor listens to both.
        conductor->_invokers = {names, countries};
    }
    // Valid only for a country wired in the constructor, since the looked-up entry is dereferenced
    // without a check.
    Engine::Toggle& ToggleOf(CountryType c) { return *countries->_toggles.Item(c)->Selectable(); }

    Assets::Scripts::Helpers::TextServices::CustomInputValidation validator;
    StateAnnouncer* state = nullptr;
    Engine::InputField* field = nullptr;
    Controllers::NameWriter* names = nullptr;
    Controllers::CountryWriter* countries = nullptr;
    Assets::Scripts::Helpers::DataServices::PlayerDataConductor* conductor = nullptr;
};

TEST(NameWriter, ShowsTheNameAndSavesANewOneAtTheEndOfEditing) {
    Profile p;
    p.Start();
    p.state->Announce(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(p.field->text(), "") << "not an initializing event";
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    // The repeat is deliberate: setting up twice must not add a second end-of-edit listener, or
    // one edit would be saved twice.
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    EXPECT_EQ(p.field->text(), "Player");
    EXPECT_EQ(p.field->onEndEdit.ListenerCount(), 1u) << "added once";

    // Saves are compared with this baseline, so any made during start-up do not matter.
    const int saves = p.saves.SaveCount();
    p.field->SetText("");
    // The space is dropped on the way, so "Zed 9" is stored as "Zed9".
    p.field->TypeText("Zed 9");
    p.field->EndEdit();
    EXPECT_EQ(p.record().Name, "Zed9");
    EXPECT_EQ(p.saves.SaveCount(), saves + 1);
}

TEST(NameWriter, ClearingTheFieldKeepsTheOldName) {
    Profile p;
    p.Start();
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    const int saves = p.saves.SaveCount();
    p.field->SetText("");
    // An empty text is not taken as a name: the record keeps "Player" and the field shows it
    // again.
    p.field->EndEdit();
    EXPECT_EQ(p.record().Name, "Player");
    EXPECT_EQ(p.field->text(), "Player");
    EXPECT_EQ(p.saves.SaveCount(), saves + 1) << "the record is still saved";
}

TEST(CountryWriter, ShowsTheStoredFlagAndSavesAChosenCountryAtOnce) {
    Profile p;
    p.Start();
    // The expectations below depend on a new record starting as Pirates, so the test stops here if
    // that changes.
    ASSERT_EQ(p.record().Country, CountryType::Pirates);
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    EXPECT_EQ(p.countries->_countryDropdown->sprite.name, "flag-pirates");
    EXPECT_TRUE(p.countries->_noCountryNote->activeSelf()) << "a new player's pirate flag says: no country yet";
    EXPECT_EQ(p.ToggleOf(CountryType::Japan).onValueChanged.ListenerCount(), 1u) << "one handler however often";

    const int saves = p.saves.SaveCount();
    p.ToggleOf(CountryType::Japan).Click();
    EXPECT_EQ(p.record().Country, CountryType::Japan);
    EXPECT_EQ(p.countries->_countryDropdown->sprite.name, "flag-japan");
    EXPECT_FALSE(p.countries->_noCountryNote->activeSelf());
    EXPECT_EQ(p.saves.SaveCount(), saves + 1);
    // Turning Japan off (Egypt on) reports only the country turned on.
    p.ToggleOf(CountryType::Egypt).Click();
    EXPECT_EQ(p.record().Country, CountryType::Egypt);
    // Two clicks, two saves in all: Japan going off in the second click must not add a third.
    EXPECT_EQ(p.saves.SaveCount(), saves + 2);
}

TEST(CountryWriter, AStoredCountryWithoutAFlagKeepsTheCurrentPicture) {
    Profile p;
    p.Start();
    // Set before the state is announced, because the writer picks its flag when that event
    // arrives.
    p.record().Country = CountryType::Brazil;
    p.state->Announce(LevelManagerEvents::OnStateCreated);
    EXPECT_EQ(p.countries->_countryDropdown->sprite.name, "before");
}

}  // namespace
