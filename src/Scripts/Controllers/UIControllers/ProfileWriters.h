#pragma once
// The player's name and country, edited on the settings screen. Both writers take the player record from
// the player-data conductor (their OnTriggered question: OnDataRequired to get it, OnDataSaved to have it
// saved) when one of their _initializingEvents is announced by a publisher in _invokers.
//
//  - CountryWriter: a toggle per country (sharing one toggle group) whose picture is the country's flag,
//    and a picture of the chosen country's flag. Turning a toggle on sets the country, shows its flag and
//    saves the record. A stored country without an entry keeps the current picture.
//  - NameWriter: a text field (validated by CustomInputValidation, capped in length) bound to the name.
//    Ending the edit with text sets the name and saves; with an empty text the old name stays (and shows).
//    The cloud manager is told of each name set (a board may have refused the old one).
// Each handler is added once, however often the initializing event comes.

#include <functional>
#include <string>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Enum/CountryType.h"
#include "Scripts/Enum/DataEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Image;
class InputField;
class Toggle;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class CloudManager;
}

namespace Assets::Scripts::Controllers {

// One country toggle. Lives in its library for the life of its writer (the toggle's handler points here).
class CountrySelectableReference : public Corvel::LibS::ParametersBucket<Enum::CountryType> {
public:
    // Authored
    Engine::Toggle* _countrySelectable = nullptr;  // its object's Image shows the flag

    [[nodiscard]] Engine::Toggle* Selectable() const { return _countrySelectable; }
    // Keeps `action` and has the toggle call OnSelectableInteracted on each change (one handler at most).
    void AddListener(std::function<void(Enum::CountryType)> action);
    void OnSelectableInteracted(bool isOn);

private:
    std::function<void(Enum::CountryType)> _action;
};

using CountrySelectableReferences = Corvel::LibS::LinkedLibrary<Enum::CountryType, CountrySelectableReference>;

// The player-record question both writers ask.
using PlayerDataQuestion = Corvel::EventSystems::Publisher<Engine::Component*, Enum::DataEvents, Data::PlayerData*>;

class CountryWriter : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>, public PlayerDataQuestion {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>;

    // Authored
    std::vector<Enum::LevelManagerEvents> _initializingEvents;
    Engine::Image* _countryDropdown = nullptr;
    CountrySelectableReferences _toggles;
    // Shown beside the flag while the player has no country: the pirate flag every new player starts with.
    Engine::GameObject* _noCountryNote = nullptr;

    [[nodiscard]] const std::vector<Enum::LevelManagerEvents>& InitializingEvents() const { return _initializingEvents; }
    void SetInitializingEvents(std::vector<Enum::LevelManagerEvents> events) { _initializingEvents = std::move(events); }

    void RequireUpdate(const Listener::Packer& args) override;
    void ChangeCountryOnClick(Enum::CountryType country);

private:
    void ShowFlag(Enum::CountryType country);
    Data::PlayerData* _playerData = nullptr;
};

class NameWriter : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>, public PlayerDataQuestion {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>;

    // Authored
    std::vector<Enum::LevelManagerEvents> _initializingEvents;
    Engine::InputField* _nameField = nullptr;
    Managers::CloudManager* _cloudManager = nullptr;

    [[nodiscard]] const std::vector<Enum::LevelManagerEvents>& InitializingEvents() const { return _initializingEvents; }
    void SetInitializingEvents(std::vector<Enum::LevelManagerEvents> events) { _initializingEvents = std::move(events); }

    void RequireUpdate(const Listener::Packer& args) override;
    void SetPlayerName(const std::string& name);
    void OnDestroy() override;

private:
    Data::PlayerData* _playerData = nullptr;
};

}  // namespace Assets::Scripts::Controllers
