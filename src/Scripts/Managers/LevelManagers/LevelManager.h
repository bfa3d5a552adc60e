#pragma once
// The generic base of every typing mode. It follows the state protocol for a typing round:
//
//   CreateLevel   once: builds the start wait, asks for the player record (OnStateCreated request)
//   SendGameData  each visit: the round position and the mode's level
//   InitLevel     hooks the typing bridge's four actions to OnInputAccepted, OnInputRejected, OnInputEnd
//                 and OnSequenceCompleted (in that order)
//   StartLevel    runs DelayedStart: waits the start delay, then play begins (_isGamePlaying)
//   CloseLevel    removes the four hooks and stops what the visit left pending (the start routine, the
//                 delayed end of the round); play is over
//
// Every accepted character is one OnSymbolPrinted achievement announcement; the end of input hides the
// on-screen keyboard. A round's end is reported once per visit through ReportEnd: a second report (the hero
// crossing after a loss, say) is dropped, and from the report on nothing typed reaches the round (the
// desktop's keyboard goes on typing after the round is decided).
//
// The mode's scene objects (_scene) are active only while the mode is set up: each mode shows them first
// thing in InitLevel and hides them last thing in CloseLevel, so that no other round meets its runners,
// walls or finish.
//
//   TLibrary        the mode's level library        TBucket         one level row
//   TController     the mode's scene controller     TEndController  the mode's finish place
//
// Publishes three forms: input announcements (InputData senders, InputEvent), achievement announcements
// (InteractionEvents) and the player-data request (LevelManagerEvents, answered with a PlayerData*).

#include <functional>
#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Enum/InputSystem.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/RoundInfoEnum.h"
#include "Scripts/Managers/BaseMechanicManager.h"
#include "Scripts/Managers/InputTextManager.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Assets::Scripts::Managers {

// The hero-finished announcement of each round position.
[[nodiscard]] constexpr Enum::LevelManagerEvents FinishEventOf(Enum::RoundInfoEnum round) {
    return round == Enum::RoundInfoEnum::LastBattleRound ? Enum::LevelManagerEvents::OnPlayerFinishedBattle
                                                         : Enum::LevelManagerEvents::OnPlayerFinishedRound;
}
// The start announcement of each round position.
[[nodiscard]] constexpr Enum::LevelManagerEvents StartEventOf(Enum::RoundInfoEnum round) {
    return round == Enum::RoundInfoEnum::FirstBattleRound ? Enum::LevelManagerEvents::OnBattleStarted
                                                          : Enum::LevelManagerEvents::OnStartStateLoaded;
}

template <class TLibrary, class TBucket, class TController, class TEndController>
class LevelManager : public BaseMechanicManager,
                     public Corvel::EventSystems::Publisher<Data::InputData, Enum::InputEvent>,
                     public Corvel::EventSystems::Publisher<Enum::InteractionEvents>,
                     public Corvel::EventSystems::Publisher<Engine::Component*, Enum::LevelManagerEvents,
                                                            Data::PlayerData*> {
public:
    using InputPublisher = Corvel::EventSystems::Publisher<Data::InputData, Enum::InputEvent>;
    using AchievementPublisher = Corvel::EventSystems::Publisher<Enum::InteractionEvents>;
    using DataRequest = Corvel::EventSystems::Publisher<Engine::Component*, Enum::LevelManagerEvents, Data::PlayerData*>;

    // Authored
    InputTextManager* _inputTextManager = nullptr;
    Controllers::GameUIPanelController* _gameUIPanelController = nullptr;
    TController* _environmentController = nullptr;
    TEndController* _endController = nullptr;
    Enum::InputSystem _inputType = Enum::InputSystem::Keyboard;
    int _startDelayTime = 3;  // seconds; also the count-down length sent with OnInputSystemOpened
    TLibrary* _preferencesLibrary = nullptr;
    std::vector<Wordloom::InputSequence*> _inputSequences;  // handed to the bridge in this order
    Engine::GameObject* _scene = nullptr;  // the mode's own scene objects; not the mode's own object

    // Test seam: draws a number between two bounds, both included (the rivals' pace factor). Empty: the
    // scene's random generator.
    std::function<float(float, float)> DrawBetween;

    // --- State protocol ------------------------------------------------------------------------------------
    void CreateLevel() override {
        _delaySeconds = static_cast<double>(_startDelayTime);
        _playerData = nullptr;
        if (DataRequest::OnTriggeredCount() > 0) {
            typename DataRequest::Packer request;
            request.Event = Enum::LevelManagerEvents::OnStateCreated;
            _playerData = DataRequest::RaiseOnTriggered(request);
        }
    }

    void SendGameData(Enum::RoundInfoEnum info, int level, Enum::LevelManagerEnum /*previousManager*/) override {
        _roundType = info;
        _currentLevel = level;
    }

    void InitLevel() override {
        _decided = false;
        if (!_inputTextManager) return;
        _inputTextManager->InputAcceptedAction.template Add<&LevelManager::OnInputAccepted>(this);
        _inputTextManager->InputRejectedAction.template Add<&LevelManager::OnInputRejected>(this);
        _inputTextManager->InputEndAction.template Add<&LevelManager::OnInputEnd>(this);
        _inputTextManager->InputSequenceCompletedAction.template Add<&LevelManager::OnSequenceCompleted>(this);
    }

    void StartLevel() override {
        StopRoutine(_startRoutine);
        _startRoutine = StartRoutine(DelayedStart());
    }

    void CloseLevel() override {
        StopRoutine(_startRoutine);
        StopRoutine(_endRoutine);
        _startRoutine = {};
        _endRoutine = {};
        _isGamePlaying = false;  // a visit closed mid-round does not carry play into the next set-up
        RemoveBridgeHooks();
    }

    void OnDestroy() override { RemoveBridgeHooks(); }

    // --- Queries -------------------------------------------------------------------------------------------
    virtual void CloseTempAfter() {}

    // The level's text key: the level itself while below the number of levels, else a random key.
    [[nodiscard]] virtual int GetLevelKey() {
        if (_currentLevel < _maxLevelsCount) return _currentLevel;
        return scene().random().Range(0, _maxLevelsCount);
    }
    // The sum of the texts' lengths in UTF-16 code units.
    [[nodiscard]] virtual int GetSequencesLength() const {
        int length = 0;
        for (const Wordloom::InputSequence* s : _inputSequences)
            if (s) length += static_cast<int>(s->TextToInput().size());
        return length;
    }

    [[nodiscard]] bool IsGamePlaying() const { return _isGamePlaying; }
    [[nodiscard]] bool IsDecided() const { return _decided; }
    [[nodiscard]] int CurrentLevel() const { return _currentLevel; }
    [[nodiscard]] Enum::RoundInfoEnum RoundType() const { return _roundType; }
    [[nodiscard]] int MaxLevelsCount() const { return _maxLevelsCount; }
    [[nodiscard]] Data::PlayerData* PlayerDataRecord() const { return _playerData; }

protected:
    // The start routine: waits the start delay built at creation, then play begins. A mode's own routine
    // awaits this one and then performs its start steps.
    virtual Engine::Routine DelayedStart() {
        co_await Engine::Seconds(_delaySeconds);
        _isGamePlaying = true;
    }

    virtual void OnLevelCompleted() = 0;
    virtual void OnLevelFailured() {}

    virtual void OnInputAccepted() { RaiseAchievement(Enum::InteractionEvents::OnSymbolPrinted); }

    // One achievement announcement on the shared payload; nothing without a listener.
    void RaiseAchievement(Enum::InteractionEvents event) {
        _achievementPackage.Event = event;
        if (AchievementPublisher::OnTriggeredCount() > 0) AchievementPublisher::RaiseOnTriggered(_achievementPackage);
    }
    virtual void OnInputRejected() {}
    virtual void OnInputEnd() {
        if (_gameUIPanelController) _gameUIPanelController->EnableKeyBoard(false);
        _isGamePlaying = false;
    }
    virtual void OnSequenceCompleted() {}

    // Raises EndGameAction once per visit; later reports of the same round are dropped (false). The round's
    // texts stop taking characters first.
    bool ReportEnd(bool isWin) {
        if (_decided) return false;
        _decided = true;
        StopTyping();
        EndGameAction.Raise(isWin);
        return true;
    }

    // Shows or hides the mode's scene objects (nothing without them).
    void ShowScene(bool shown) {
        if (_scene) _scene->SetActive(shown);
    }

    // An input announcement with `sender`; nothing without a listener.
    void AnnounceInput(Enum::InputEvent event, Data::InputData sender = {}) {
        if (InputPublisher::OnTriggeredCount() == 0) return;
        _inputPackage.Event = event;
        _inputPackage.Sender = sender;
        InputPublisher::RaiseOnTriggered(_inputPackage);
    }

    // OnInputSystemOpened, as every playable mode sends it at the end of its set-up.
    void AnnounceInputOpened() {
        if (InputPublisher::OnTriggeredCount() == 0) return;
        typename InputPublisher::Packer args;
        args.Event = Enum::InputEvent::OnInputSystemOpened;
        args.ManagerType = _levelManagerType;
        args.Delay = _startDelayTime;
        args.Sender.TutorialRequired = _currentLevel == 1;
        args.Sender.InputType = _inputType;
        InputPublisher::RaiseOnTriggered(args);
    }

    [[nodiscard]] float Draw(float a, float b) {
        return DrawBetween ? DrawBetween(a, b) : scene().random().Range(a, b);
    }

    // Runs `then` after `seconds` of scaled time, unless the visit is closed first.
    void After(double seconds, std::function<void()> then) {
        StopRoutine(_endRoutine);
        _endRoutine = StartRoutine(Delayed(seconds, std::move(then)));
    }

    double _delaySeconds = 3;  // the start wait, fixed by CreateLevel
    TBucket* _currentPreference = nullptr;
    Enum::RoundInfoEnum _roundType = Enum::RoundInfoEnum::IntermediateRound;
    int _currentLevel = 1;
    bool _isGamePlaying = false;
    Data::PlayerData* _playerData = nullptr;
    int _maxLevelsCount = 0;
    Engine::RoutineHandle _startRoutine;
    Engine::RoutineHandle _endRoutine;

private:
    static Engine::Routine Delayed(double seconds, std::function<void()> then) {
        co_await Engine::Seconds(seconds);
        then();
    }

    // Unhooks the bridge and takes this round's text out of the typing engine when it is still the one typed.
    void StopTyping() {
        RemoveBridgeHooks();
        if (!_inputTextManager) return;
        const Wordloom::InputSequence* typed = _inputTextManager->CurrentSequence();
        for (const Wordloom::InputSequence* own : _inputSequences)
            if (typed && own == typed) {
                _inputTextManager->RemoveAllSequences();
                return;
            }
    }

    void RemoveBridgeHooks() {
        if (!_inputTextManager) return;
        _inputTextManager->InputAcceptedAction.RemoveAll(this);
        _inputTextManager->InputRejectedAction.RemoveAll(this);
        _inputTextManager->InputEndAction.RemoveAll(this);
        _inputTextManager->InputSequenceCompletedAction.RemoveAll(this);
    }

    typename AchievementPublisher::Packer _achievementPackage;  // one payload for every achievement count
    typename InputPublisher::Packer _inputPackage;
    bool _decided = false;
};

}  // namespace Assets::Scripts::Managers
