#pragma once
// The level progress of each typing mode, kept in the preference store under each entry's Name.

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace Assets::Scripts::Data {

class LevelProgressBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEnum> {
public:
    // Authored
    int Progress = 1;
};

class LevelProgressPrefs : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEnum, LevelProgressBucket> {};

}  // namespace Assets::Scripts::Data
