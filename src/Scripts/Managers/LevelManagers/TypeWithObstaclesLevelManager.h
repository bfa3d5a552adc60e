#pragma once
// The obstacle run: four word walls stand in the hero's lane, one block per character of each word. Every
// accepted character loosens the top block of the wall being typed; a completed word has the hero punch its
// wall, and the next word becomes typeable at once. Two rivals break towers of their own on timers derived
// from the player's stored speed for this mode.
//
// Won: 2 s after the fourth word (1 s to the finish announcement, 1 s more to the win). Lost: a rival breaks
// its last tower while the player still types.

#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EndLevelControllers/ObstacleRunEndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/TypeWithObstaclesController.h"
#include "Scripts/Data/SO/ModePreferences.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Managers/EnemyManagers/TypeWithObstaclesEnemyManager.h"
#include "Scripts/Managers/LevelManagers/LevelManager.h"

namespace Engine {
class LocalizationTable;
}

namespace Assets::Scripts::Models {
class ObstacleModel;
}

namespace Assets::Scripts::Managers {

class AudioManager;
class DataManager;

class TypeWithObstaclesLevelManager
    : public LevelManager<Data::ObstacleRunPreferencesLibrary, Data::ObstacleRunPreferencesBucket,
                          Controllers::TypeWithObstaclesController, Controllers::ObstacleRunEndLevelController>,
      public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
      public Corvel::Interfaces::IColorizable {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;

    // Authored
    DataManager* _dataManager = nullptr;
    TypeWithObstaclesEnemyManager* _enemyManager = nullptr;
    AudioManager* _audioManager = nullptr;
    std::vector<Enum::ColorScheme> _schemes;
    float _maxSpeedFactor = 1.2f;  // one bound of the rivals' time factor
    float _minSpeedFactor = 2.1f;  // the other (the factor is drawn between the smaller and the larger)
    Engine::LocalizationTable* _localizationTable = nullptr;

    static constexpr std::string_view _obstacleLocolizeKey = "ModeObstacle.";
    static constexpr char _dot = '.';
    static constexpr std::string_view _obstacleCountLocolizeKey = "ModeObstacle.Count";
    static constexpr int _wallsCount = 4;
    // Where the displays put their wall pointer when no wall is left.
    static constexpr Engine::Vector3 kNoWallPosition{-100, -30, -100};

    TypeWithObstaclesLevelManager() { _levelManagerType = Enum::LevelManagerEnum::RunWithObstacles; }

    void CreateLevel() override;
    void InitLevel() override;
    void CloseLevel() override;

    [[nodiscard]] const std::vector<Enum::ColorScheme>& Schemes() const override { return _schemes; }
    void SetSchemes(std::vector<Enum::ColorScheme> schemes) override { _schemes = std::move(schemes); }

    void OnObstaclePunched();
    void OnObstacleRemoved();
    void OnEnemyFinished();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    Engine::Routine DelayedStart() override;
    void OnLevelCompleted() override;
    void OnInputAccepted() override;
    void OnInputRejected() override;
    void OnInputEnd() override;
    void OnSequenceCompleted() override;

private:
    Engine::Routine FinishAfterLastWord();
    // Progress and position of the wall being typed: its standing blocks minus 1, or 100 once its word is
    // complete.
    [[nodiscard]] Data::InputData TypedWallInput() const;
    void Announce(const Announcer::Packer& args);
    [[nodiscard]] Announcer::Packer Package(Enum::LevelManagerEvents event) const;

    std::vector<Data::TypeWithObstaclesEnemySetupData>* _keyDashEnemySetupDatas = nullptr;
    Engine::Subscription _enemyFinished;
    Engine::Subscription _obstacleRemoved;
    Engine::Subscription _obstaclePunched;
};

}  // namespace Assets::Scripts::Managers
