#pragma once
// The word-order mode, left unfinished: it runs the generic round protocol (player record, the bridge's
// hooks, the start delay) but sets no text, registers nothing, announces nothing and never reports the end
// of a round. Its scene controller's operations and its completion throw NotImplementedError. The boot
// check refuses a cohort whose round order contains it.

#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Data/SO/ThrowPreferences.h"
#include "Scripts/Managers/LevelManagers/LevelManager.h"
#include "Scripts/Managers/LevelManagers/NotImplementedError.h"

namespace Assets::Scripts::Controllers {

class WordOrderEnvironmentController : public EnvironmentController {
public:
    void EnableLevelEnviroment(bool /*isEnable*/) override {
        throw Managers::NotImplementedError("WordOrderEnvironmentController.EnableLevelEnviroment");
    }
    void EnableText(bool /*isEnable*/) override { throw Managers::NotImplementedError("WordOrderEnvironmentController.EnableText"); }
    [[nodiscard]] std::vector<Markable*> GetElements() override {
        throw Managers::NotImplementedError("WordOrderEnvironmentController.GetElements");
    }
};

}  // namespace Assets::Scripts::Controllers

namespace Assets::Scripts::Managers {

class WordOrderLevelManager
    : public LevelManager<Data::WordOrderPreferencesLibrary, Data::WordOrderPreferencesBucket,
                          Controllers::WordOrderEnvironmentController, Controllers::EndLevelController> {
public:
    WordOrderLevelManager() { _levelManagerType = Enum::LevelManagerEnum::WordOrder; }

    // Public so that the missing completion can be reached and seen to fail.
    void OnLevelCompleted() override { throw NotImplementedError("WordOrderLevelManager.OnLevelCompleted"); }
};

}  // namespace Assets::Scripts::Managers
