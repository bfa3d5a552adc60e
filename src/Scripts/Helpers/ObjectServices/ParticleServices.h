#pragma once
// The game's particle switches (Corvel/Legacy/Services/ParticleService.h): effects played or stopped when a
// state or mode announces a step (ParticleService) or when a mode's mechanics fire (MechanicalParticleService).

#include "Corvel/Legacy/Services/ParticleService.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Assets::Scripts::Helpers::ObjectServices {

// The entries of the state-driven switch; the framework's library keyed by the states' events.
using ParticleLibrary = Corvel::Services::ParticleLibrary<Enum::LevelManagerEvents>;

class ParticleService final : public Corvel::Services::ParticleService<Enum::LevelManagerEvents> {};

class MechanicalParticleService final : public Corvel::Services::ParticleService<Enum::MechanicsEvents> {};

}  // namespace Assets::Scripts::Helpers::ObjectServices
