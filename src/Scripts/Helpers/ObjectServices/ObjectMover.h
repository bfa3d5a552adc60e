#pragma once
// The game's movers (Corvel/Legacy/Services/Mover.h): decorations and props that fly or jump into place when
// a state or mode announces a step (ObjectMover) or when a mode's mechanics fire (MechanicsObjectMover).

#include "Corvel/Legacy/Services/Mover.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Assets::Scripts::Helpers::ObjectServices {

class ObjectMoverBucket : public Corvel::Services::MoverBucket<Enum::LevelManagerEvents> {};
class ObjectMoverLibrary : public Corvel::Services::MoverLibrary<Enum::LevelManagerEvents, ObjectMoverBucket> {};
class ObjectMover final
    : public Corvel::Services::Mover<Enum::LevelManagerEvents, ObjectMoverBucket, ObjectMoverLibrary> {};

class MechanicsObjectMoverBucket : public Corvel::Services::MoverBucket<Enum::MechanicsEvents> {};
class MechanicsObjectMoverLibrary
    : public Corvel::Services::MoverLibrary<Enum::MechanicsEvents, MechanicsObjectMoverBucket> {};
class MechanicsObjectMover final
    : public Corvel::Services::Mover<Enum::MechanicsEvents, MechanicsObjectMoverBucket, MechanicsObjectMoverLibrary> {};

}  // namespace Assets::Scripts::Helpers::ObjectServices
