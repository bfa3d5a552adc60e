#pragma once
// The tower mode: the level's text ("TowerTypeMode." + level key) stands on a tower of one block per
// character; each accepted character smashes the top block. Finishing the text wins; there is no timer and
// no way to lose. The text is registered at set-up, so characters typed during the count-down already count.
// The start announcement hands the text (Sequence) to the letter bubbles.
//
// After a win the mode closes itself 0.7 s later and then reports the end; the game manager closes it again
// when it opens the next state, so every close step is safe to repeat. A text completed during the
// count-down wins the same way: the start is announced at once, before the finish (a battle that begins with
// the tower still announces its start), and the pending start is dropped, so nothing is announced after the
// close. The start announcement carries the start delay in Delay: the text was typable that long before it
// (or, when announced early, since the set-up), and a round's speed is timed from then.

#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"
#include "Scripts/Data/SO/ThrowPreferences.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Managers/LevelManagers/LevelManager.h"

namespace Engine {
class LocalizationTable;
}

namespace Assets::Scripts::Controllers {
// The tower's finish place: nothing of its own.
class TowerTypeEndLevelController : public EndLevelController {};
}  // namespace Assets::Scripts::Controllers

namespace Assets::Scripts::Managers {

class TowerTypeLevelManager
    : public LevelManager<Data::TowerTypePreferencesLibrary, Data::TowerTypePreferencesBucket,
                          Controllers::TowerTypeEnvironmentController, Controllers::TowerTypeEndLevelController>,
      public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
      public Corvel::Interfaces::IColorizable {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;

    static constexpr std::string_view _towerTypeLocolizeKey = "TowerTypeMode.";
    static constexpr std::string_view _towerTypeCountLocolizeKey = "TowerTypeMode.Count";
    static constexpr float kCloseSeconds = 0.7f;  // from the completed text to the close and the end

    // Authored
    std::vector<Enum::ColorScheme> _schemes;
    Engine::LocalizationTable* _localizationTable = nullptr;

    TowerTypeLevelManager() { _levelManagerType = Enum::LevelManagerEnum::TowerType; }

    void CreateLevel() override;
    void InitLevel() override;
    void CloseLevel() override;

    [[nodiscard]] const std::vector<Enum::ColorScheme>& Schemes() const override { return _schemes; }
    void SetSchemes(std::vector<Enum::ColorScheme> schemes) override { _schemes = std::move(schemes); }

    [[nodiscard]] const std::u16string& Text() const { return _text; }

    void OnDestroy() override;

protected:
    Engine::Routine DelayedStart() override;
    void OnLevelCompleted() override;
    void OnInputAccepted() override;
    void OnInputRejected() override;
    void OnSequenceCompleted() override;

private:
    void Announce(const Announcer::Packer& args);
    // The start announcement, once per visit.
    void AnnounceStart();
    [[nodiscard]] Announcer::Packer Package(Enum::LevelManagerEvents event) const;

    std::u16string _text;
    Engine::TweenSequence _winSequence;  // the 0.7 s from the completed text to the close and the end
    bool _winPending = false;            // cleared by a close, which cancels what the sequence has left
    bool _started = false;               // the start was announced this visit
};

}  // namespace Assets::Scripts::Managers
