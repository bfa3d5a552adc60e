#pragma once
// The KeyDash race: one text from the localization table is typed while the hero runs toward a finish line
// placed _symbolWidthInWorld per character beyond the finish's place point; two rivals run their own lanes at
// 85 % to 105 % of the player's stored speed for this mode. Each accepted character is one hero step.
//
// Who decides the round: the first runner over the line while the player is still typing. Once the text is
// complete (or the round is decided) a rival crossing changes nothing; the hero crossing wins unless a rival
// crossed first. A rival first: lost at once, inside the contact. The hero: won 1 s later (2 s in a battle's
// last round, where the hero runs on instead of falling).

#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Data/SO/ModePreferences.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Managers/EnemyManagers/KeyDashEnemeyManager.h"
#include "Scripts/Managers/LevelManagers/LevelManager.h"

namespace Engine {
class LocalizationTable;
}

namespace Assets::Scripts::Managers {

class DataManager;

class KeyDashLevelManager
    : public LevelManager<Data::KeyDashPreferencesLibrary, Data::KeyDashPreferencesBucket,
                          Controllers::KeyDashEnvironmentController, Controllers::KeyDashEndLevelController>,
      public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
      public Corvel::Interfaces::IColorizable {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;

    // Authored
    DataManager* _dataManager = nullptr;
    KeyDashEnemeyManager* _keyDashEnemeyManager = nullptr;
    std::vector<Enum::ColorScheme> _schemes;
    float _maxSpeedFactor = 0.85f;  // one bound of the rivals' pace factor
    float _minSpeedFactor = 1.05f;  // the other (the factor is drawn between the smaller and the larger)
    Engine::LocalizationTable* _localizationTable = nullptr;

    static constexpr std::string_view _keyDashModeLocolizeKey = "KeyDashMode.";
    static constexpr std::string_view _keyDashModeCountLocolizeKey = "KeyDashMode.Count";

    KeyDashLevelManager() { _levelManagerType = Enum::LevelManagerEnum::KeyDash; }

    void CreateLevel() override;
    void InitLevel() override;
    void CloseLevel() override;

    [[nodiscard]] const std::vector<Enum::ColorScheme>& Schemes() const override { return _schemes; }
    void SetSchemes(std::vector<Enum::ColorScheme> schemes) override { _schemes = std::move(schemes); }

    [[nodiscard]] int CurrentPlayerPos() const { return _currentPlayerPos; }

    // A rival crossed the line / the hero crossed the line (the finish's two actions).
    void OnEnemyFinished();
    void OnPlayerFinished();

    void Awake() override;
    void OnDestroy() override;

protected:
    Engine::Routine DelayedStart() override;
    void OnLevelCompleted() override;
    void OnInputAccepted() override;
    void OnInputRejected() override;
    void OnInputEnd() override;
    void OnSequenceCompleted() override;

private:
    void Announce(Enum::LevelManagerEvents event, const Announcer::Packer& args);
    [[nodiscard]] Announcer::Packer Package(Enum::LevelManagerEvents event) const;

    int _currentPlayerPos = 1;  // 1, or 2 once a rival crossed first
    int _posToWin = 1;          // the worst place that still wins
    std::vector<Data::KeyDashEnemySetupData>* _keyDashEnemySetupDatas = nullptr;  // the library row's rivals
    Engine::Subscription _enemyFinished;
    Engine::Subscription _playerFinished;
};

}  // namespace Assets::Scripts::Managers
