/*
 * Runs one typing race from set-up to result. CreateLevel finds the rivals' data, InitLevel fills
 * in the text, the rivals' pace and the finish distance, and DelayedStart opens typing once the
 * base wait is over. From then on the typing bridge's callbacks move the hero, while the finish's
 * two signals decide the round through _isGamePlaying and _currentPlayerPos. The result leaves
 * through ReportEnd, which lets a single report through per visit, and CloseLevel undoes the
 * set-up.
 */
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Engine/Text/Utf.h"
#include "Engine/Transform.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LevelManagers/ModeTexts.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

namespace {
// std::to_string writes six decimals, so 4.5 arrives as 4.500000 and leaves as 4.5. The loop stops
// at the point, which keeps the zero of 10.000000; the point itself is then dropped, giving 10.
std::string Number(double value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void KeyDashLevelManager::Awake() {
    if (!_endController) return;
    _enemyFinished = _endController->EnemyFinishAction.Connect([this] { OnEnemyFinished(); });
    _playerFinished = _endController->PlayerFinishAction.Connect([this] { OnPlayerFinished(); });
}

// The two handlers capture this, so their subscriptions must not outlive the object.
void KeyDashLevelManager::OnDestroy() {
    LevelManager::OnDestroy();
    _enemyFinished.Reset();
    _playerFinished.Reset();
}

void KeyDashLevelManager::CreateLevel() {
    LevelManager::CreateLevel();
    if (!_localizationTable) throw Engine::FatalError("KeyDash: no localization table was authored");
    _maxLevelsCount = ReadCountText(*_localizationTable, _keyDashModeCountLocolizeKey);
    Data::KeyDashPreferencesBucket* row = _preferencesLibrary ? _preferencesLibrary->Item(0) : nullptr;
    if (!row) throw Engine::FatalError("KeyDash: the level library has no row with key 0");
    // Points into the library row itself, so the times InitLevel writes stay in the row until the
    // next set-up overwrites them.
    _keyDashEnemySetupDatas = &row->KeyDashEnemySetupDatas();
}

void KeyDashLevelManager::InitLevel() {
    ShowScene(true);
    LevelManager::InitLevel();

    const float avg = _dataManager ? _dataManager->GetMechanicsAverageSpeed(Enum::LevelManagerEnum::KeyDash) : 1.0f;
    Engine::Log::Info("User print speed: " + Number(avg));
    // The speed is a divisor below; at 0 the rivals keep the times already in the row.
    if (_keyDashEnemySetupDatas && avg > 0) {
        // The default bounds are reversed (max 0.85, min 1.05), so they are sorted before the
        // draw.
        const float low = std::min(_maxSpeedFactor, _minSpeedFactor);
        const float high = std::max(_maxSpeedFactor, _minSpeedFactor);
        static constexpr const char* kLines[] = {"First enemy speed: ", "Second enemy speed: "};
        for (std::size_t i = 0; i < 2 && i < _keyDashEnemySetupDatas->size(); ++i) {
            Data::KeyDashEnemySetupData& rival = (*_keyDashEnemySetupDatas)[i];
            // Time is the inverse of speed: a player speed of 4 and a factor of 0.85 give 1 / 3.4,
            // about 0.294. Each rival gets its own draw.
            rival.TimeToWrite(1.0f / (avg * Draw(low, high)));
            Engine::Log::Info(kLines[i] + Number(rival.TimeToWrite()));  // chatter: silent while the log is switched off
        }
    }
    if (_keyDashEnemeyManager && _keyDashEnemySetupDatas) _keyDashEnemeyManager->SetupEnemiesData(*_keyDashEnemySetupDatas);

    Wordloom::InputSequence* text = _inputSequences.empty() ? nullptr : _inputSequences.front();
    if (text && _localizationTable) {
        // With 10 texts, level 3 reads KeyDashMode.3, while level 10 or above reads a randomly
        // drawn key.
        const std::string key = std::string(_keyDashModeLocolizeKey) + std::to_string(GetLevelKey());
        text->TextToInput(Engine::Text::ToUtf16(Localize(*_localizationTable, key)));
    }

    if (_environmentController) _environmentController->EnableLevelEnviroment(true);
    if (_keyDashEnemeyManager) _keyDashEnemeyManager->EnableModels(true);
    if (_environmentController) _environmentController->EnableText(true);

    if (_endController) {
        // Must follow the text assignment above, because the finish distance comes from the new
        // text's length in UTF-16 units.
        _endController->SetEndLevelTriggerPos(text ? static_cast<int>(text->TextToInput().size()) : 0);
        _endController->EnableTrigger(true);
    }

    Announcer::Packer setup = Package(LevelManagerEvents::OnSetupStateLoaded);
    if (_environmentController)
        for (Controllers::Markable* m : _environmentController->GetElements()) setup.Markables.push_back(m);
    if (_keyDashEnemeyManager)
        for (Controllers::Markable* m : _keyDashEnemeyManager->GetElements()) setup.Markables.push_back(m);
    setup.FinishTransform = _endController ? &_endController->transform() : nullptr;
    setup.PlayerData = _playerData;
    if (!_schemes.empty())
        setup.ColorScheme = _schemes[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_schemes.size())))];
    Announce(LevelManagerEvents::OnSetupStateLoaded, setup);

    AnnounceInputOpened();
}

Engine::Routine KeyDashLevelManager::DelayedStart() {
    // The base routine sets _isGamePlaying after the wait; the steps below rely on it, and closing
    // the level during the wait stops the routine before they run.
    co_await LevelManager::DelayedStart();
    if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);
    if (_endController) _endController->SetEnabled(true);
    if (_keyDashEnemeyManager) _keyDashEnemeyManager->StartGame();
    // A lost round leaves this at 2, so each start puts it back to 1.
    _currentPlayerPos = 1;
    Announcer::Packer start = Package(StartEventOf(_roundType));
    start.FinishTransform = _endController ? &_endController->transform() : nullptr;
    start.PlayerData = _playerData;
    start.LettersCount = GetSequencesLength();
    Announce(start.Event, start);
}

void KeyDashLevelManager::OnInputAccepted() {
    LevelManager::OnInputAccepted();
    AnnounceInput(Enum::InputEvent::OnInputAccepted);
    if (_environmentController) _environmentController->DoMove();
}

void KeyDashLevelManager::OnInputRejected() {
    Data::InputData sender;
    sender.Progress = _inputTextManager ? _inputTextManager->GetProgress() : 0;
    AnnounceInput(Enum::InputEvent::OnInputRejected, sender);
}

void KeyDashLevelManager::OnSequenceCompleted() {
    // After the last text this raises InputEndAction, which leads to OnInputEnd and clears
    // _isGamePlaying; a rival crossing later is then ignored.
    if (_inputTextManager) _inputTextManager->RegisterNextSequence();
}

void KeyDashLevelManager::OnInputEnd() {
    LevelManager::OnInputEnd();
    if (_environmentController) _environmentController->DoFinishMove();
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);
}

void KeyDashLevelManager::OnEnemyFinished() {
    // Lets only the first rival crossing during play count; the flag is cleared at once so that
    // the second rival cannot raise the place again.
    if (!_isGamePlaying) return;
    _isGamePlaying = false;
    ++_currentPlayerPos;
    if (_keyDashEnemeyManager) _keyDashEnemeyManager->EndGame();
    Announcer::Packer fail = Package(LevelManagerEvents::OnFailStateLoaded);
    fail.ManagerType = Enum::LevelManagerEnum::KeyDash;
    Announce(fail.Event, fail);
    ReportEnd(false);
    // Called directly, since ReportEnd has already unhooked the bridge and no end of input will
    // arrive from it.
    OnInputEnd();
}

// Does not test _isGamePlaying, because completing the text normally clears it before the hero
// reaches the line. The place decides instead: 1 >= 1 wins, 1 >= 2 after a rival does not.
void KeyDashLevelManager::OnPlayerFinished() {
    _isGamePlaying = false;
    if (_keyDashEnemeyManager) _keyDashEnemeyManager->EndGame();
    const bool lastRound = _roundType == Enum::RoundInfoEnum::LastBattleRound;
    if (_environmentController) {
        _environmentController->DoFinishMove();
        if (!lastRound) _environmentController->DoFinishBattle();
    }
    if (_posToWin >= _currentPlayerPos) {
        Announcer::Packer finish = Package(FinishEventOf(_roundType));
        finish.ManagerType = Enum::LevelManagerEnum::KeyDash;
        if (_endController && _environmentController && _environmentController->PlayerModel())
            finish.FinishTransform = _endController->Portals.PortalOf(&_environmentController->PlayerModel()->gameObject());
        Announce(finish.Event, finish);
    }
    After(lastRound ? 2.0 : 1.0, [this] {
        const bool won = _posToWin >= _currentPlayerPos;
        // After a loss ReportEnd returns false, so the win announcement is skipped. CloseLevel
        // cancels this wait if the visit ends first.
        if (ReportEnd(won) && won) OnLevelCompleted();
    });
}

void KeyDashLevelManager::OnLevelCompleted() { Announce(LevelManagerEvents::OnWinStateLoaded, Package(LevelManagerEvents::OnWinStateLoaded)); }

void KeyDashLevelManager::CloseLevel() {
    // Goes first so that a pending delayed win is stopped before the race is taken apart.
    LevelManager::CloseLevel();
    if (_endController) {
        _endController->EnableTrigger(false);
        _endController->SetEnabled(false);
    }
    if (_keyDashEnemeyManager) {
        _keyDashEnemeyManager->EndGame();
        _keyDashEnemeyManager->EnableModels(false);
    }
    if (_environmentController) {
        _environmentController->EnableLevelEnviroment(false);
        _environmentController->EnableText(false);
    }
    Announce(LevelManagerEvents::OnCloseStateLoaded, Package(LevelManagerEvents::OnCloseStateLoaded));
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);  // a round closed in its middle takes its keyboard along
    ShowScene(false);
}

KeyDashLevelManager::Announcer::Packer KeyDashLevelManager::Package(LevelManagerEvents event) const {
    Announcer::Packer args;
    args.Event = event;
    // Sender takes a non-const pointer, hence the cast in this const method.
    args.Sender = const_cast<KeyDashLevelManager*>(this);
    return args;
}

void KeyDashLevelManager::Announce(LevelManagerEvents /*event*/, const Announcer::Packer& args) {
    if (Announcer::OnTriggeredCount() > 0) Announcer::RaiseOnTriggered(args);
}

}  // namespace Assets::Scripts::Managers
