#pragma once
// Times every typing round and turns it into letters per second: the speed is stored as the mode's speed
// (the race modes pace their rivals from it), kept in the battle's list, averaged when the battle ends, and
// handed to the results screen. A new best average is saved once that screen has shown it, or
// as soon as the player leaves it, whichever comes first.
//
// A round is timed from its start announcement, or, when that announcement carries a start delay (Delay > 0:
// the tower, whose text is typable from its set-up), from the round's set-up announcement: the speed is
// what was typed over the time it could be typed. The battle's list is emptied at its first round's start.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Managers {
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {
class ResultViewUI;
}  // namespace Assets::Scripts::Controllers

namespace Assets::Scripts {

// Elapsed real time, read from the scene's clock so that tests can drive it.
class Stopwatch {
public:
    void Reset() { _elapsed = 0; _running = false; }
    void Start(double now) { if (!_running) { _startedAt = now; _running = true; } }
    void Stop(double now) { if (_running) { _elapsed += now - _startedAt; _running = false; } }
    [[nodiscard]] double Elapsed(double now) const { return _elapsed + (_running ? now - _startedAt : 0); }
    [[nodiscard]] bool IsRunning() const { return _running; }

private:
    double _elapsed = 0;
    double _startedAt = 0;
    bool _running = false;
};

class ResultRecorder : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents> {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    int _maxSpeed = 6;                     // full scale of the result bars, letters per second
    double _defaultSpeed = 1.0;            // an unmeasurable round and a lost round
    double _minEnemySpeed = 0.5;           // a loss never lowers a mode's speed below this
    Controllers::ResultViewUI* _resultView = nullptr;
    float _enemySpeedReducefactor = 0.75f;

    void RequireUpdate(const Packer& args) override;
    [[nodiscard]] double GetSpeed() const;
    void SaveResults();
    // While the game's time stands still (a question over the round), the rounds' clock stands still too:
    // a speed is what was typed over the time the round ran.
    void PauseClock();
    void ResumeClock();

    [[nodiscard]] const std::vector<double>& TypeSpeeds() const { return _typeSpeeds; }
    [[nodiscard]] double AverageSpeed() const { return _averageSpeed; }

    void Awake() override;

private:
    void SetMechanicAverageSpeed(Enum::LevelManagerEnum mode, bool isLose);
    void AddSpeed();
    void SendAverageSpeed();
    [[nodiscard]] double Now() const;

    int _letterCount = 0;
    double _setUpAt = 0;  // when the last round was set up
    std::vector<double> _typeSpeeds;
    double _averageSpeed = 0;
    Stopwatch _stopwatch;
    double _pausedAt = -1;  // real time of the pause under way; -1: none
    double _pausedFor = 0;  // real time spent standing still, in all
};

}  // namespace Assets::Scripts
