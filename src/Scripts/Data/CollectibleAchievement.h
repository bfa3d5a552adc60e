#pragma once
// The achievement counters, one per counted event, kept in the preference store under each entry's Name.

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Assets::Scripts::Data {

class CollectibleAchievement : public Corvel::LibS::ParametersBucket<Enum::InteractionEvents> {
public:
    // Authored
    int CurrentValue = 0;
    // 0: the size of the hero catalogue of the kind whose purse this counter follows.
    int TargetCount = 0;
};

class CollectibleAchievementLibrary
    : public Corvel::LibS::LinkedLibrary<Enum::InteractionEvents, CollectibleAchievement> {};

}  // namespace Assets::Scripts::Data
