#pragma once
// The start countdown of a typing round: 3, 2, 1, one second each, then the mode's hint on the first level
// of a mode or the urge to type on the others, each held for the mode's time from the tutorial library.

#include <optional>
#include <string>
#include <string_view>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace Engine {
class Label;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

// How long a mode's texts stay.
class TutorialBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEnum> {
public:
    // Authored
    float HintDelay = 0;          // seconds the hint stays
    float UrgeDelay = 0;          // seconds the urge text stays
    bool DeactivateHint = false;  // hide the hint after HintDelay too
};

class TutorialLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEnum, TutorialBucket> {};

class RoundStarter : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    static constexpr std::string_view _hintLocolizeKey = "GameScreen.Hint.";
    static constexpr std::string_view _urgeLocolizeKey = "GameScreen.Urge";

    // Authored
    Engine::Label* text = nullptr;
    TutorialLibrary _tutorialLibrary;
    float _countDownDelay = 1;
    Engine::LocalizationTable* _localization = nullptr;

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine CountDown(int count);
    void Show(bool shown);

    bool _tutorialState = false;
    // The running mode's entry, by key: the library's list may grow, so no pointer into it is kept.
    std::optional<Enum::LevelManagerEnum> _startDisplayBucket;
    std::string _dispayText;
};

}  // namespace Assets::Scripts::Controllers
