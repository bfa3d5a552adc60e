#pragma once
// A racer that progress displays follow: it announces its own events (OnUnitMoved when it moves), says
// whether it is the player's hero or a rival, and where it stands.
//
// IMarkable<TEvent> is IMarkable<TEvent, UnitType>: one template with a defaulted kind type.

#include "Corvel/Legacy/EventSystems/GameTypes.h"
#include "Corvel/Legacy/Interfaces/ISubscribable.h"
#include "Engine/Math.h"

namespace Corvel::Interfaces {

template <class TEvent, class TType = Assets::Scripts::Enum::UnitType>
class IMarkable : public ISubscribable<IMarkable<TEvent, TType>*, TEvent> {
public:
    [[nodiscard]] virtual TType Type() const = 0;
    virtual void SetType(TType type) = 0;
    [[nodiscard]] virtual Engine::Vector3 GetPosition() const = 0;
};

}  // namespace Corvel::Interfaces
