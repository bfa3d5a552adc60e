#pragma once
// The one argument record of every event: `Event` names what happened, the other fields carry what that
// event needs. A payload is made empty (no callback, no list, no object, 0 in every number, false in
// SaveRequired, the enumeration value 0 in Event); a raiser fills only the fields its event carries.
//
// Ownership: the payload owns nothing it points at. Pointers name objects owned elsewhere (scene components,
// the player record, editor data). Lists are values: a raiser that fills one assigns its own, so a list never
// dangles and an untouched list is empty. Callbacks are non-owning delegates bound to their target.
//
// Validity: a payload is valid during its synchronous delivery only. A raiser may reuse one payload for
// several raises, so a handler that keeps it for later reads whatever the raiser wrote last.

#include <string>
#include <type_traits>
#include <vector>

#include "Corvel/Legacy/EventSystems/Delegate.h"
#include "Corvel/Legacy/EventSystems/GameTypes.h"

namespace Engine {
class Component;
class Transform;
}  // namespace Engine

namespace Corvel::Interfaces {
template <class TEvent, class TType>
class IMarkable;
}  // namespace Corvel::Interfaces

namespace Corvel::EventSystems {

template <class TSender, class TEvent>
class ArgPacker {
    static_assert(std::is_enum_v<TEvent>, "an event is an enumeration value");

public:
    // --- The game's fields ----------------------------------------------------------------------------
    // Asks to acquire a hero for a price in coins; answers whether it happened.
    Delegate<bool(Assets::Scripts::Enum::PersonType, int)> ItemPurchaseFunc;
    // Asks to change a currency balance by a signed amount; answers whether it happened.
    Delegate<bool(Assets::Scripts::Enum::CurrencyType, int)> CurrencyPurchaseFunc;
    // Passes a chest-key request with a count to the key service; answers with its answer.
    Delegate<bool(Assets::Scripts::Enum::KeysEvents, int)> KeyFunc;
    // Asks for a feedback effect started from the given component.
    Delegate<void(Assets::Scripts::Enum::FeedbackEvents, Engine::Component*)> FeedbackAction;
    // Reports that the shown hero was chosen.
    Delegate<void()> ItemSelectAction;
    // The racers of the round, for progress displays.
    std::vector<Interfaces::IMarkable<TEvent, Assets::Scripts::Enum::UnitType>*> Markables;
    // Heroes that a receiver must place.
    std::vector<Assets::Scripts::Enum::PersonType> Persons;
    Assets::Scripts::Enum::RoundInfoEnum RoundInfo{};
    // The state or typing mode the event concerns.
    Assets::Scripts::Enum::LevelManagerEnum ManagerType{};
    Assets::Scripts::Enum::ColorScheme ColorScheme{};
    Assets::Scripts::Enum::PersonType Person{};
    Assets::Scripts::Enum::RotationType RotationType{};
    // The letter bubble handed back to its pool.
    Assets::Scripts::Models::BubbleModel* Bubble = nullptr;
    // The finish point of the race, or the target point of a move.
    Engine::Transform* FinishTransform = nullptr;
    Assets::Scripts::Data::PlayerData* PlayerData = nullptr;
    Assets::Scripts::Data::LevelData* LevelData = nullptr;
    // The hero offered as the chest-room prize.
    Assets::Scripts::Data::ItemBucket* Item = nullptr;
    // The text that has just been started, in UTF-16 code units like every typing text.
    std::u16string Sequence;
    // Coins: a price, or the signed change of a balance.
    int Cost = 0;
    // The round's start delay in whole seconds.
    int Delay = 0;
    int KeyCount = 0;
    int LettersCount = 0;
    // The change this payload carries must be saved with the player record.
    bool SaveRequired = false;

    // --- The framework's fields -----------------------------------------------------------------------
    // The raiser, or the object the event concerns.
    TSender Sender{};
    TEvent Event{};
    // One text to show (UTF-8).
    std::string Message;
    // Several texts to show, by index (UTF-8).
    std::vector<std::string> Messages;
};

}  // namespace Corvel::EventSystems
