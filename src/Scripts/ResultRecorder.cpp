/*
 * Turns round events into typing speeds: RequireUpdate starts a stopwatch when a round starts and,
 * when it is finished, divides the letter count by the elapsed time. Stopwatch readings come from
 * Now(), which leaves paused spans out, so a pause does not lower a speed. Finished and lost
 * rounds both add an entry to _typeSpeeds. The end of a battle, or a loss, averages that list and
 * hands it to the results view, whose display signal leads to SaveResults.
 */
#include "Scripts/ResultRecorder.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Helpers/NumberText.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts {

using Enum::LevelManagerEvents;

// The round's clock: real time less the spans the game stood still in.
double ResultRecorder::Now() const {
    const double real = scene().time().RealtimeSinceStartup();
    // While paused the clock is frozen at _pausedAt: paused at 100 s and resumed at 130 s, it
    // reads 100 throughout, then 110 at real time 140.
    return (_pausedAt >= 0 ? _pausedAt : real) - _pausedFor;
}

void ResultRecorder::PauseClock() {
    // A repeated pause keeps the first moment; pauses do not nest, so one resume ends them.
    if (_pausedAt < 0) _pausedAt = scene().time().RealtimeSinceStartup();
}

void ResultRecorder::ResumeClock() {
    // Without a pause under way, the -1 marker would be subtracted below as if it were a time.
    if (_pausedAt < 0) return;
    _pausedFor += scene().time().RealtimeSinceStartup() - _pausedAt;
    _pausedAt = -1;
}

void ResultRecorder::RequireUpdate(const Packer& args) {
    switch (args.Event) {
        case LevelManagerEvents::OnSetupStateLoaded:
            _setUpAt = Now();
            break;
        case LevelManagerEvents::OnBattleStarted:
            _typeSpeeds.clear();
            [[fallthrough]];
        case LevelManagerEvents::OnStartStateLoaded:
            _letterCount = args.LettersCount;
            // Start() does nothing on a running watch, and a lost round leaves it running, so the
            // reset must come first.
            _stopwatch.Reset();
            // A text typable before its start (Delay > 0) is timed from the round's set-up.
            _stopwatch.Start(args.Delay > 0 ? std::min(_setUpAt, Now()) : Now());
            break;
        case LevelManagerEvents::OnPlayerFinishedRound:
            SetMechanicAverageSpeed(args.ManagerType, false);
            AddSpeed();
            break;
        case LevelManagerEvents::OnPlayerFinishedBattle:
            SetMechanicAverageSpeed(args.ManagerType, false);
            AddSpeed();
            SendAverageSpeed();
            break;
        case LevelManagerEvents::OnFailStateLoaded:
            Engine::Log::Info("OnFailStateLoaded: " + std::string(Enum::NameOf(args.ManagerType)));
            SetMechanicAverageSpeed(args.ManagerType, true);
            // A loss counts at the default speed, not the measured one: rounds of 3 and 2, then a
            // loss at 1.0, average 2.
            _typeSpeeds.push_back(_defaultSpeed);
            SendAverageSpeed();
            break;
        default:
            break;
    }
}

double ResultRecorder::GetSpeed() const {
    const double t = _stopwatch.Elapsed(Now());
    // 30 letters in 12 s give 2.5; a time of 0.01 s or less would divide by almost nothing.
    return t <= 0.01 ? _defaultSpeed : _letterCount / t;
}

void ResultRecorder::SetMechanicAverageSpeed(Enum::LevelManagerEnum mode, bool isLose) {
    Engine::Log::Info("SetMechanicAverageSpeed: " + std::string(Enum::NameOf(mode)));
    if (!_dataManager) return;
    if (!isLose) {
        _dataManager->SaveMechanicsAverageSpeed(mode, static_cast<float>(GetSpeed()));
        return;
    }
    const double stored = _dataManager->GetMechanicsAverageSpeed(mode);
    // With the default settings a stored 2.0 becomes 1.5, while 0.6 would become 0.45 and is held
    // at 0.5.
    _dataManager->SaveMechanicsAverageSpeed(
        mode, static_cast<float>(std::max(_minEnemySpeed, stored * _enemySpeedReducefactor)));
}

void ResultRecorder::AddSpeed() {
    const double speed = GetSpeed();
    _stopwatch.Stop(Now());
    _typeSpeeds.push_back(speed);
    // The speed is already in the list, so size minus one is the round's zero-based index.
    Managers::AnalyticsManager::Instance().LogRoundAverageTypeSpeedEvent(static_cast<int>(_typeSpeeds.size()) - 1,
                                                                         Helpers::RoundHalfEven(speed));
}

void ResultRecorder::SendAverageSpeed() {
    _averageSpeed = _typeSpeeds.empty()
                        ? 0
                        : std::accumulate(_typeSpeeds.begin(), _typeSpeeds.end(), 0.0) / _typeSpeeds.size();
    Managers::AnalyticsManager::Instance().LogBattleAverageTypeSpeedEvent(Helpers::RoundHalfEven(_averageSpeed));
    // Read before SaveResults can replace it, so the view receives the earlier best.
    const double record = _dataManager ? _dataManager->PlayerData().AveragePrintSpeed : 0;
    if (_resultView) _resultView->SetRoundsSpeed(&_typeSpeeds, static_cast<float>(_maxSpeed), _averageSpeed, record);
}

void ResultRecorder::SaveResults() {
    if (_dataManager && _averageSpeed > _dataManager->PlayerData().AveragePrintSpeed)
        _dataManager->SetAverageTypeSpeed(_averageSpeed);
}

void ResultRecorder::Awake() {
    if (_resultView)
        _resultView->OnResultDisplayed.Add(
            Corvel::EventSystems::Delegate<void()>::Bind<&ResultRecorder::SaveResults>(*this));
}

}  // namespace Assets::Scripts
