#pragma once
// The name tags above the heroes in the rounds: the player's own name and flag, and for every other tag a
// random name from the name pool and a random flag. Refilled at every announcement of _invokingEvents, so the
// rivals get new names each time.
//
// The player's record is asked for through the DataEvents question (answered by the player-data conductor);
// without an answer the player's tag is left as it is. A record whose country has no flag keeps the old flag.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Scripts/Enum/DataEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Image;
class Label;
class SpriteRenderer;
struct Sprite;
}  // namespace Engine

namespace Assets::Scripts {

namespace Data {
class CountryLibrary;
class NameFieldDecorationLibrary;
class PlayerData;
class PoolNameDataSO;
}  // namespace Data

// One tag: the flag in the world and on the interface, and the name.
struct NameRiderField {
    Engine::SpriteRenderer* CountrySprite = nullptr;
    Engine::Image* CountryUIImage = nullptr;
    Engine::Label* TextField = nullptr;
    bool isMainPlayer = false;  // the tag of the player's own hero
};

class PlayerInfoRider final
    : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>,
      public Corvel::EventSystems::Publisher<Engine::Component*, Enum::DataEvents, Data::PlayerData*>,
      public Corvel::Interfaces::IInvokable<Enum::LevelManagerEvents>,
      public Corvel::Interfaces::IInitializable<Enum::LevelManagerEvents> {
public:
    using Announcement = Corvel::EventSystems::ArgPacker<Engine::Component*, Enum::LevelManagerEvents>;
    using Question = Corvel::EventSystems::Publisher<Engine::Component*, Enum::DataEvents, Data::PlayerData*>;

    // Authored
    std::vector<NameRiderField> _nameFields;
    std::vector<Enum::LevelManagerEvents> _invokingEvents;
    Data::PoolNameDataSO* _names = nullptr;
    Data::NameFieldDecorationLibrary* _decorationLibrary = nullptr;
    Data::CountryLibrary* _countryLibrary = nullptr;
    std::vector<Enum::LevelManagerEvents> _initializingEvents;

    [[nodiscard]] const std::vector<Enum::LevelManagerEvents>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<Enum::LevelManagerEvents> events) override { _invokingEvents = std::move(events); }
    [[nodiscard]] const std::vector<Enum::LevelManagerEvents>& InitializingEvents() const override {
        return _initializingEvents;
    }
    void SetInitializingEvents(std::vector<Enum::LevelManagerEvents> events) override {
        _initializingEvents = std::move(events);
    }

    void RequireUpdate(const Announcement& args) override;

private:
    static void SetFlag(const NameRiderField& field, const Engine::Sprite& flag);
};

}  // namespace Assets::Scripts
