/*
 * Runs one visit of the tower mode. Set-up looks up the level's text and gives the same UTF-16
 * string to the input sequence and to the tower, so blocks and typed characters correspond.
 * Accepted input is passed on to the environment controller, and the completed text starts a tween
 * sequence that announces the win, closes the level and reports the end. InitLevel resets _started
 * and _winPending, which limit the start announcement to one per visit and disarm the tween steps
 * once the level is closed.
 */
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"

#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Scripts/Managers/LevelManagers/ModeTexts.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/Models/ObstacleModel.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

void TowerTypeLevelManager::CreateLevel() {
    LevelManager::CreateLevel();
    if (!_localizationTable) throw Engine::FatalError("TowerType: no localization table was authored");
    if (_schemes.empty()) throw Engine::FatalError("TowerType: no colour scheme was authored");
    // The number of levels comes from the localization table and not from the level library: a
    // count text of "12" gives 12 levels.
    _maxLevelsCount = ReadCountText(*_localizationTable, _towerTypeCountLocolizeKey);
}

void TowerTypeLevelManager::InitLevel() {
    ShowScene(true);
    LevelManager::InitLevel();
    _winPending = false;
    _started = false;
    // A win sequence left from an earlier visit would otherwise run its close and report inside
    // the new one.
    _winSequence.Kill();
    // Level key 3 reads the entry "TowerTypeMode.3".
    const std::string key = std::string(_towerTypeLocolizeKey) + std::to_string(GetLevelKey());
    _text = _localizationTable ? Engine::Text::ToUtf16(Localize(*_localizationTable, key)) : std::u16string();
    Wordloom::InputSequence* text = _inputSequences.empty() ? nullptr : _inputSequences.front();
    if (text) text->TextToInput(_text);
    if (_environmentController) {
        // The size counts UTF-16 code units, so a character outside the basic plane counts as two.
        Models::ObstacleModel* tower = _environmentController->SetTower(static_cast<int>(_text.size()));
        if (tower && tower->ModelInputSequence()) tower->ModelInputSequence()->TextToInput(_text);
        _environmentController->EnableLevelEnviroment(true);
    }
    if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);

    Announcer::Packer setup = Package(LevelManagerEvents::OnSetupStateLoaded);
    setup.PlayerData = _playerData;
    if (!_schemes.empty())
        setup.ColorScheme = _schemes[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_schemes.size())))];
    Announce(setup);
    AnnounceInputOpened();
}

Engine::Routine TowerTypeLevelManager::DelayedStart() {
    co_await LevelManager::DelayedStart();
    AnnounceStart();
}

void TowerTypeLevelManager::AnnounceStart() {
    if (_started) return;
    _started = true;
    Announcer::Packer start = Package(StartEventOf(_roundType));
    start.Sequence = _text;
    start.LettersCount = GetSequencesLength();
    start.Delay = _startDelayTime;  // typable since the set-up
    Announce(start);
}

void TowerTypeLevelManager::OnInputAccepted() {
    LevelManager::OnInputAccepted();
    AnnounceInput(Enum::InputEvent::OnInputAccepted);
    if (_environmentController) _environmentController->OnBlockDone();
}

void TowerTypeLevelManager::OnInputRejected() { AnnounceInput(Enum::InputEvent::OnInputRejected); }

void TowerTypeLevelManager::OnSequenceCompleted() {
    if (!_started) {  // typed within the count-down
        StopRoutine(_startRoutine);
        _startRoutine = {};
        AnnounceStart();
    }
    Announce(Package(FinishEventOf(_roundType)));
    _winPending = true;
    Engine::TweenRunner& tweens = scene().tweens();
    _winSequence = tweens.NewSequence();
    _winSequence
        .ThenCall([this] {
            if (!_winPending) return;
            if (_environmentController) _environmentController->DoFinishMove();
            OnLevelCompleted();
        })
        .Wait(kCloseSeconds)
        .ThenCall([this] {
            if (!_winPending) return;  // closed from outside meanwhile: nothing reaches the next state
            // Cleared before the close and the report, so a close that those calls bring about
            // finds nothing pending.
            _winPending = false;
            CloseLevel();
            ReportEnd(true);
        });
}

void TowerTypeLevelManager::OnLevelCompleted() { Announce(Package(LevelManagerEvents::OnWinStateLoaded)); }

// Clearing the flag first cancels a win sequence still waiting. _text is kept until the next
// set-up, so a repeated close announces the same letter count.
void TowerTypeLevelManager::CloseLevel() {
    _winPending = false;
    if (_environmentController) _environmentController->EnableLevelEnviroment(false);
    Announcer::Packer close = Package(LevelManagerEvents::OnCloseStateLoaded);
    close.LettersCount = static_cast<int>(_text.size());
    Announce(close);
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);
    LevelManager::CloseLevel();
    ShowScene(false);
}

void TowerTypeLevelManager::OnDestroy() {
    LevelManager::OnDestroy();
    _winSequence.Kill();
}

// Sender takes a non-const pointer, hence the cast in this const method. The fields beyond Event
// and Sender are left for the caller to fill.
TowerTypeLevelManager::Announcer::Packer TowerTypeLevelManager::Package(LevelManagerEvents event) const {
    Announcer::Packer args;
    args.Event = event;
    args.Sender = const_cast<TowerTypeLevelManager*>(this);
    return args;
}

void TowerTypeLevelManager::Announce(const Announcer::Packer& args) {
    if (Announcer::OnTriggeredCount() > 0) Announcer::RaiseOnTriggered(args);
}

}  // namespace Assets::Scripts::Managers
