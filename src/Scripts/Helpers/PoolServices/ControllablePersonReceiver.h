#pragma once
// Fills the hero slots of player-model controllers (a round's runner, the hero of the menu or of the
// between-rounds screen) with a hero picked by each slot's rule, and hands the controller the model's
// animator. See PersonReceivers.h for the shared rules.
//
//   Custom         the first hero of the slot's list            RandomBetween   one of the slot's list
//   Actual         the record's chosen hero (also any value     Random          any free hero of the pool
//                  not listed here)                             Definite        the payload's Persons[SkinIndex]
//
// A slot is skipped when its rule cannot be followed (no record for Actual, an empty list for Custom or
// RandomBetween, an index outside Persons for Definite) or the pool gives nothing.

#include <vector>

#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/SkinProperty.h"
#include "Scripts/Helpers/PoolServices/PersonReceivers.h"

namespace Assets::Scripts::Controllers {
class PlayerModelController;
}

namespace Assets::Scripts::Helpers::PoolServices {

struct ControllerAnimatorPair {
    Controllers::PlayerModelController* _personController = nullptr;  // the controller to fill
    Engine::AnimatorController* _animatorController = nullptr;        // for the hero
    Enum::SkinProperty Property = Enum::SkinProperty::Actual;
    std::vector<Enum::PersonType> Person;                             // candidates for Custom and RandomBetween
    int SkinIndex = 0;                                                // position in Persons for Definite
};

class ControllablePersonReceiver final : public PersinonReceiver<ControllerAnimatorPair> {
public:
    void RequireUpdate(const Announcement& args) override;

private:
    // The request for one slot, or false when the slot is skipped.
    bool Choose(const ControllerAnimatorPair& slot, const Announcement& args, Request& request);
};

}  // namespace Assets::Scripts::Helpers::PoolServices
