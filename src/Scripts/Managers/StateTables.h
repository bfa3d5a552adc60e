#pragma once
// The game manager's two authored tables: the state table (one entry per state: its manager and the panel
// shown with it) and the panel table (one entry per panel type: its controller).

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Assets::Scripts::Controllers {
class BaseUIPanelController;
}

namespace Assets::Scripts::Managers {

class BaseMechanicManager;

class LevelManagerBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEnum> {
public:
    // Authored
    BaseMechanicManager* Manager = nullptr;
    Enum::PanelTypeEnum PanelType = Enum::PanelTypeEnum::Default;  // the panel shown with the state
};

class LevelManagerLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEnum, LevelManagerBucket> {};

class UIPanelBucket : public Corvel::LibS::ParametersBucket<Enum::PanelTypeEnum> {
public:
    // Authored
    Controllers::BaseUIPanelController* Controller = nullptr;
};

class UIPanelLibrary : public Corvel::LibS::LinkedLibrary<Enum::PanelTypeEnum, UIPanelBucket> {};

}  // namespace Assets::Scripts::Managers
