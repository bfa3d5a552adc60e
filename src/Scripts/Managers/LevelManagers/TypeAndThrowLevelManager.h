#pragma once
// Type-and-throw: a level is a short list of items; each item's localized name must be typed within
// _letterRatio seconds per character while a pursuer closes in on the hero. A typed name throws the item
// at the pursuer (knocking it back) and, 2 s later, the next name follows. The first item whose time runs
// out loses the level; the last throw played wins it one frame later.
//
// Timing rules that keep a round honest:
//  - The first name is registered at set-up, so characters typed during the count-down are accepted, but a
//    name completed before the start throws nothing (the start registers the name afresh).
//  - Once an item's time has run out, completing its name (even in the same frame) throws nothing.
//  - The level's end is decided and reported once per visit.

#include <limits>
#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EndLevelControllers/ThrowTypeEndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/TypeAndThrowEnvironmentController.h"
#include "Scripts/Data/SO/ThrowPreferences.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Managers/EnemyManagers/ThrowRunEnemyManager.h"
#include "Scripts/Managers/LevelManagers/LevelManager.h"

namespace Engine {
class LocalizationTable;
}

namespace Assets::Scripts::Managers {

class AudioManager;

class TypeAndThrowLevelManager
    : public LevelManager<Data::TypeAndThrowPreferencesLibrary, Data::TypeAndThrowPreferencesBucket,
                          Controllers::TypeAndThrowEnvironmentController, Controllers::ThrowTypeEndLevelController>,
      public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
      public Corvel::Interfaces::IColorizable {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;

    static constexpr std::string_view _throwLocolizeKey = "ModeThrow.";
    static constexpr double kThrowSeconds = 2.0;  // from a typed name to the next one
    static constexpr double kEndSeconds = 1.0;    // from the level's end to EndGameAction

    // Authored
    ThrowRunEnemyManager* _enemyManager = nullptr;
    AudioManager* _audioManager = nullptr;
    const Data::ThrowObjectsSO* _throwObjectsSO = nullptr;
    float _letterRatio = 1;  // seconds per character of a name
    std::vector<Enum::PersonType> _enemies;  // heroes that can play the pursuer
    std::vector<Enum::ColorScheme> _schemes;
    Engine::LocalizationTable* _localizationTable = nullptr;

    TypeAndThrowLevelManager() { _levelManagerType = Enum::LevelManagerEnum::TypeAndThrow; }

    // Also checks the authored data: every item of every level has a template, there is a pursuer and a
    // colour scheme, and no level is empty (Engine::FatalError naming the level and item).
    void CreateLevel() override;
    void InitLevel() override;
    void CloseLevel() override;

    [[nodiscard]] int GetLevelKey() override;
    // The letters of every item of the current level.
    [[nodiscard]] int GetSequencesLength() const override;

    [[nodiscard]] const std::vector<Enum::ColorScheme>& Schemes() const override { return _schemes; }
    void SetSchemes(std::vector<Enum::ColorScheme> schemes) override { _schemes = std::move(schemes); }

    // The localized name of `type`, in UTF-16 code units.
    [[nodiscard]] std::u16string ItemText(Enum::ThrowModeEnum type) const;

    [[nodiscard]] float TimeForWordTyping() const { return _timeForWordTyping; }
    [[nodiscard]] int CurrentRoundIndex() const { return _currentRoundIndex; }
    [[nodiscard]] int CurrentLifeCount() const { return _currentLifeCount; }
    [[nodiscard]] Enum::PersonType CurrentEnemy() const { return _currentEnemy; }
    [[nodiscard]] const Data::ThrowObjectData* CurrentThrowObjectData() const { return _currentThrowObjectData; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    Engine::Routine DelayedStart() override;
    void OnLevelCompleted() override;
    void OnLevelFailured() override;
    void OnInputAccepted() override;
    void OnInputRejected() override;
    void OnInputEnd() override;
    void OnSequenceCompleted() override;

private:
    void EndRound(bool isWinning);
    Engine::Routine RegisterNextRound(bool isWinning);
    Engine::Routine WinRoundCor();
    Engine::Routine LooseRoundCor();
    Engine::Routine WinGameCor();
    Engine::Routine LooseGameCor();
    void OnEnemyPunched();

    // Takes item `index` of the level: its template row and its text; returns its time in seconds.
    float TakeItem(int index);
    void TimeItem(float seconds);
    void Announce(const Announcer::Packer& args);
    [[nodiscard]] Announcer::Packer Package(Enum::LevelManagerEvents event) const;
    [[nodiscard]] const Data::ThrowObjectData& RowOf(Enum::ThrowModeEnum type) const;

    Enum::PersonType _currentEnemy{};
    const Data::ThrowObjectData* _currentThrowObjectData = nullptr;
    float _timeForWordTyping = std::numeric_limits<float>::max();
    int _currentRoundIndex = 0;
    int _currentLifeCount = 1;
    bool _levelEnded = false;  // OnInputEnd ran for this visit
    Engine::Subscription _enemyPunched;
};

}  // namespace Assets::Scripts::Managers
