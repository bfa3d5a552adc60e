#pragma once
// The racer interface of the typing modes: an IMarkable over the modes' LevelManagerEvents, as the race
// displays and the setup announcement's Markables hold it.

#include "Corvel/Legacy/Interfaces/IMarkable.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/UnitType.h"

namespace Assets::Scripts::Controllers {

using Markable = Corvel::Interfaces::IMarkable<Enum::LevelManagerEvents>;

}  // namespace Assets::Scripts::Controllers
