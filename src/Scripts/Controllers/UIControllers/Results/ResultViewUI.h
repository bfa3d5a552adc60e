#pragma once
// The results screen: one bar per round and one for the battle average fill up, one after the other, in
// real time; an arrow gauge turns to the average; then the record verdict shows and OnResultDisplayed is
// raised (the recorder saves a new record then). Leaving the screen before the end (the results state
// closes, or the view is disabled) stops the animation and raises OnResultDisplayed at once, so that a new
// record is never lost to an early tap.

#include <string_view>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/UIControllers/Results/ILeaderboardPlace.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Label;
class Image;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

// One bar of the screen.
struct UIRecordData {
    Engine::Label* RoundText = nullptr;  // the round's name
    Engine::Label* Text = nullptr;       // the number
    Engine::Image* SpeedBar = nullptr;   // the fill
};

class ResultViewUI : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents> {
public:
    static constexpr std::string_view _roundKey = "Results.Round";

    // Authored
    Corvel::EventSystems::HandlerList<void()> OnResultDisplayed;  // raised once the animation has ended or been cut short
    UIRecordData _mainBarRecordData;
    Engine::Transform* _arrow = nullptr;
    std::vector<UIRecordData> _roundBuckets;
    ILeaderboardPlace* _leaderboard = nullptr;
    float _updateSpeed = 1;                         // real seconds per bar
    std::string_view _numberChar = "\u2116";        // the numero sign, before the place
    Engine::Label* _leaderboardMatchText = nullptr;
    Engine::Label* _localRecordText = nullptr;
    Engine::Label* _leaderboardNumberText = nullptr;
    Engine::LocalizationTable* _localization = nullptr;

    // Keeps the round speeds to show, the bars' full scale, the average and the record they are judged by.
    void SetRoundsSpeed(const std::vector<double>* speeds, float maxSpeed, double averageSpeed, double localRecord);
    void RequireUpdate(const Packer& args) override;
    void ResetUI();

    [[nodiscard]] bool IsAnimating() const { return static_cast<bool>(_speedFillingCoroutine); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void Unsubscribe() override;

private:
    Engine::Routine SpeedFilling(float maxSpeed, double localRecord);
    void SetRoundLabels();
    void CutShort();

    std::vector<double> _speeds;
    float _maxSpeed = 0;
    double _localRecord = 0;
    double _averageSpeed = 0;
    Engine::RoutineHandle _speedFillingCoroutine;
    Engine::Subscription _languageChanged;
};

}  // namespace Assets::Scripts::Controllers
