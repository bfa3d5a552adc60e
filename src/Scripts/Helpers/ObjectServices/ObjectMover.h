#pragma once
// The game's movers (Corvel/Legacy/Services/Mover.h): decorations and props that fly or jump into place when
// a state or mode announces a step.

#include "Corvel/Legacy/Services/Mover.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Helpers::ObjectServices {

class ObjectMoverBucket : public Corvel::Services::MoverBucket<Enum::LevelManagerEvents> {};
class ObjectMoverLibrary : public Corvel::Services::MoverLibrary<Enum::LevelManagerEvents, ObjectMoverBucket> {};
class ObjectMover final
    : public Corvel::Services::Mover<Enum::LevelManagerEvents, ObjectMoverBucket, ObjectMoverLibrary> {};

}  // namespace Assets::Scripts::Helpers::ObjectServices
