/*
 * Sets up a row of walls with one localized word each and lets the player race rivals whose pace
 * is derived from the player's own average speed. InitLevel fills the walls, the input sequences
 * and the rivals' times; DelayedStart then registers the words and starts the rivals. A completed
 * word removes its wall and moves the input to the next sequence. The race ends either in
 * OnInputEnd, which reports a win after a pause, or in OnEnemyFinished, which reports a loss at
 * once. Input announcements carry the position and progress of a wall for their listeners.
 */
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Text/Utf.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerWithObstaclesController.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LevelManagers/ModeTexts.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/Models/ObstacleModel.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

namespace {
// std::to_string writes six decimals, and the trailing zeros are cut: 1.5 goes from "1.500000" to
// "1.5", and 10 from "10.000000" to "10." and then "10". The point stops the loop before it
// reaches the zeros of the whole part.
std::string Number(double value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

// This subscription lasts as long as the object, while the two wall subscriptions are made by
// InitLevel and dropped by CloseLevel on each visit.
void TypeWithObstaclesLevelManager::Awake() {
    if (_enemyManager) _enemyFinished = _enemyManager->EnemyFinishAction.Connect([this] { OnEnemyFinished(); });
}

void TypeWithObstaclesLevelManager::OnDestroy() {
    LevelManager::OnDestroy();
    _enemyFinished.Reset();
    _obstacleRemoved.Reset();
    _obstaclePunched.Reset();
}

void TypeWithObstaclesLevelManager::CreateLevel() {
    LevelManager::CreateLevel();
    if (!_localizationTable) throw Engine::FatalError("RunWithObstacles: no localization table was authored");
    // The table counts single words, and a level uses _wallsCount of them. The division drops the
    // remainder: 23 words with 5 walls make 4 levels, and 3 words stay unused. _wallsCount must
    // not be 0.
    _maxLevelsCount = ReadCountText(*_localizationTable, _obstacleCountLocolizeKey) / _wallsCount;
    Data::ObstacleRunPreferencesBucket* row = _preferencesLibrary ? _preferencesLibrary->Item(0) : nullptr;
    if (!row) throw Engine::FatalError("RunWithObstacles: the level library has no row with key 0");
    // Points into the library row and is no copy, so the times that InitLevel draws are written to
    // that row, which has to outlive this pointer's use.
    _keyDashEnemySetupDatas = &row->EnemySetupData();
}

void TypeWithObstaclesLevelManager::InitLevel() {
    ShowScene(true);
    if (_environmentController) {
        _obstacleRemoved = _environmentController->ObstacleRemoveAction.Connect([this] { OnObstacleRemoved(); });
        _obstaclePunched = _environmentController->ObstaclePunchAction.Connect([this] { OnObstaclePunched(); });
    }
    // The list is rebuilt from this visit's walls; without the clear, the sequences of the
    // previous visit would still be in it.
    _inputSequences.clear();

    int letters = 0;
    if (_environmentController && _environmentController->_obstacleBuilder) {
        std::vector<Models::ObstacleModel*>& walls = _environmentController->SetObstacles(_wallsCount);
        // Read once before the loop, so that the words of all walls come from the same level. The
        // wall's index ends the key: with 3 walls, a level reads its entries 0, 1 and 2.
        const int k = GetLevelKey();
        for (std::size_t i = 0; i < walls.size(); ++i) {
            std::string key(_obstacleLocolizeKey);
            key += std::to_string(k);
            key += _dot;
            key += std::to_string(i);
            const std::u16string word =
                Engine::Text::ToUtf16(_localizationTable ? Localize(*_localizationTable, key) : std::string());
            Wordloom::InputSequence* sequence = walls[i]->ModelInputSequence();
            if (sequence) {
                sequence->TextToInput(word);
                _inputSequences.push_back(sequence);
            }
            // Measured on what the sequence holds after the assignment, so the wall's height
            // follows the text that has to be typed. The word itself counts only for a wall
            // without a sequence.
            const int length = sequence ? static_cast<int>(sequence->TextToInput().size()) : static_cast<int>(word.size());
            walls[i]->SetTowerLength(length);
            letters += length;
        }
    }

    const float avg =
        _dataManager ? _dataManager->GetMechanicsAverageSpeed(Enum::LevelManagerEnum::RunWithObstacles) : 1.0f;
    Engine::Log::Info("User print speed: " + Number(avg) + " Sybmols count: " + std::to_string(letters));
    // The check on avg protects the division below. When the block is skipped, the rivals keep the
    // times they already have.
    if (_keyDashEnemySetupDatas && avg > 0) {
        // The two factors may be authored in either order; Draw gets them sorted.
        const float low = std::min(_maxSpeedFactor, _minSpeedFactor);
        const float high = std::max(_maxSpeedFactor, _minSpeedFactor);
        static constexpr const char* kLines[] = {"First enemy speed: ", "Second enemy speed: "};
        // The player's expected time per wall: 30 letters at an average speed of 3 over 5 walls
        // give 30 / 3 / 5 = 2. A drawn factor of 1.2 makes that 2.4, a slower rival; 0.8 makes it
        // 1.6, a faster one.
        const float perWall = static_cast<float>(letters) / avg / static_cast<float>(_wallsCount);
        // Only the first two rivals are adapted, which is also the length of kLines; further
        // entries keep their authored times.
        for (std::size_t i = 0; i < 2 && i < _keyDashEnemySetupDatas->size(); ++i) {
            Data::TypeWithObstaclesEnemySetupData& rival = (*_keyDashEnemySetupDatas)[i];
            rival.TimeToWrite(perWall * Draw(low, high));
            Engine::Log::Info(kLines[i] + Number(rival.TimeToWrite()));  // chatter: silent while the log is switched off
        }
    }

    // Must follow the loop above, or the rivals would be set up with the times of an earlier
    // visit.
    if (_enemyManager && _keyDashEnemySetupDatas) _enemyManager->SetupEnemiesData(*_keyDashEnemySetupDatas);
    if (_endController) _endController->SetEnabled(true);
    if (_environmentController) {
        _environmentController->EnableLevelEnviroment(true);
        _environmentController->EnableText(true);
    }
    if (_enemyManager) _enemyManager->EnableModels(true);
    LevelManager::InitLevel();

    Announcer::Packer setup = Package(LevelManagerEvents::OnSetupStateLoaded);
    if (_environmentController)
        for (Controllers::Markable* m : _environmentController->GetElements()) setup.Markables.push_back(m);
    if (_enemyManager)
        for (Controllers::Markable* m : _enemyManager->GetElements()) setup.Markables.push_back(m);
    setup.FinishTransform = _endController ? _endController->FinishTransform() : nullptr;
    setup.PlayerData = _playerData;
    if (!_schemes.empty())
        setup.ColorScheme = _schemes[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_schemes.size())))];
    Announce(setup);
    AnnounceInputOpened();
}

Engine::Routine TypeWithObstaclesLevelManager::DelayedStart() {
    co_await LevelManager::DelayedStart();
    // The words are registered here, after the base's wait, and not in InitLevel as the tower's
    // text is. The announcement at the end needs this step first, since TypedWallInput reads the
    // current index from the input manager.
    if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);
    if (_enemyManager) _enemyManager->StartGame();
    Announcer::Packer start = Package(StartEventOf(_roundType));
    start.FinishTransform = _endController ? _endController->FinishTransform() : nullptr;
    start.LettersCount = GetSequencesLength();
    Announce(start);
    AnnounceInput(Enum::InputEvent::OnInputAllowed, TypedWallInput());
}

void TypeWithObstaclesLevelManager::Update() {
    if (_isGamePlaying && _environmentController) _environmentController->DoMove();
}

// Describes the wall being typed. Whenever there is none to describe, the position stays
// kNoWallPosition, which listeners have to tell from a real place.
Data::InputData TypeWithObstaclesLevelManager::TypedWallInput() const {
    Data::InputData data;
    data.ObstaclePosition = kNoWallPosition;
    if (!_environmentController || !_inputTextManager) return data;
    const auto& walls = _environmentController->ObstacleWithTextModels();
    const int index = _inputTextManager->CurrentSequenceIndex();
    // After the last word the bridge has moved past the list: the last wall is the one just completed.
    const int wallIndex = std::min(index, static_cast<int>(walls.size()) - 1);
    // Reached with an empty wall list, where the size minus 1 gives -1.
    if (wallIndex < 0) return data;
    const Models::ObstacleModel* wall = walls[static_cast<std::size_t>(wallIndex)];
    if (!wall || wall->IsDestroyed()) return data;
    data.ObstaclePosition = wall->transform().position();
    const Wordloom::InputSequence* word = wall->ModelInputSequence();
    // Two ways to be complete: the index is past the list, or the progress covers the whole word.
    // With 4 walls, index 4 falls back to wall 3 and reports 100; a wall still being typed with a
    // height of 5 reports 4.
    const bool complete = index >= static_cast<int>(walls.size()) ||
                          (word && _inputTextManager->GetProgress() >= static_cast<int>(word->TextToInput().size()));
    data.Progress = complete ? 100 : wall->Height() - 1;
    return data;
}

void TypeWithObstaclesLevelManager::OnInputAccepted() {
    LevelManager::OnInputAccepted();
    AnnounceInput(Enum::InputEvent::OnInputAccepted, TypedWallInput());
}

void TypeWithObstaclesLevelManager::OnInputRejected() { AnnounceInput(Enum::InputEvent::OnInputRejected, TypedWallInput()); }

// Doesn't announce the completed word itself; OnObstacleRemoved does so when the environment
// controller signals the removal.
void TypeWithObstaclesLevelManager::OnSequenceCompleted() {
    if (_environmentController) _environmentController->RemoveNextObstacle();
    if (_inputTextManager) _inputTextManager->RegisterNextSequence();
}

// Unlike TypedWallInput, this looks ahead: it reports the nearest wall still standing, or 100 and
// kNoWallPosition once none is left.
void TypeWithObstaclesLevelManager::OnObstacleRemoved() {
    Data::InputData data;
    const Models::ObstacleModel* next = _environmentController ? _environmentController->GetNearestObstacle() : nullptr;
    if (next) {
        data.Progress = next->Height() - 1;
        data.ObstaclePosition = next->transform().position();
    } else {
        data.Progress = 100;
        data.ObstaclePosition = kNoWallPosition;
    }
    AnnounceInput(Enum::InputEvent::OnSequenceCompleted, data);
}

// The rivals are ended before the pause, and a finish routine already running is replaced, so two
// of them can't both announce the end.
void TypeWithObstaclesLevelManager::OnInputEnd() {
    if (_enemyManager) _enemyManager->EndGame();
    StopRoutine(_endRoutine);
    _endRoutine = StartRoutine(FinishAfterLastWord());
}

Engine::Routine TypeWithObstaclesLevelManager::FinishAfterLastWord() {
    co_await Engine::Seconds(1.0);
    if (_roundType != Enum::RoundInfoEnum::LastBattleRound && _environmentController)
        _environmentController->DoFinishMove();
    // The qualified call runs the base's version; calling the override would start this routine
    // again.
    LevelManager::OnInputEnd();
    Announcer::Packer finish = Package(FinishEventOf(_roundType));
    finish.ManagerType = Enum::LevelManagerEnum::RunWithObstacles;
    if (_endController && _environmentController && _environmentController->PlayerModel())
        finish.FinishTransform = _endController->Portals.PortalOf(&_environmentController->PlayerModel()->gameObject());
    Announce(finish);
    co_await Engine::Seconds(1.0);
    // The win is announced only if ReportEnd accepts the result.
    if (ReportEnd(true)) OnLevelCompleted();
}

// The first rival to arrive decides the race: it clears _isGamePlaying, so another one arriving
// later returns at the check.
void TypeWithObstaclesLevelManager::OnEnemyFinished() {
    if (!_isGamePlaying) return;
    _isGamePlaying = false;
    if (_enemyManager) _enemyManager->EndGame();
    Announcer::Packer fail = Package(LevelManagerEvents::OnFailStateLoaded);
    fail.ManagerType = Enum::LevelManagerEnum::RunWithObstacles;
    Announce(fail);
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);
    ReportEnd(false);
}

void TypeWithObstaclesLevelManager::OnObstaclePunched() {
    if (_audioManager) _audioManager->PlayRandomWallCrashSound();
}

void TypeWithObstaclesLevelManager::OnLevelCompleted() { Announce(Package(LevelManagerEvents::OnWinStateLoaded)); }

// The wall signals are disconnected before the walls are cleared, so nothing raised by the
// clean-up is announced as a completed word or played as a crash.
void TypeWithObstaclesLevelManager::CloseLevel() {
    LevelManager::CloseLevel();
    _obstacleRemoved.Reset();
    _obstaclePunched.Reset();
    if (_endController) _endController->SetEnabled(false);
    if (_environmentController) {
        _environmentController->StopPending();
        _environmentController->EnableLevelEnviroment(false);
        _environmentController->EnableText(false);
        _environmentController->ClearObstacles();
    }
    if (_enemyManager) {
        _enemyManager->EnableModels(false);
        _enemyManager->EndGame();
        // Tweens belong to the scene's runner and not to the rivals, so any still moving a rival's
        // model are ended here explicitly.
        for (Controllers::TypeWithObstaclesEnemyController* rival : _enemyManager->_enemyControllers)
            if (rival && rival->_enemyModel) scene().tweens().Kill(rival->_enemyModel->transform());
    }
    _isGamePlaying = false;
    Announce(Package(LevelManagerEvents::OnCloseStateLoaded));
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);
    ShowScene(false);
}

TypeWithObstaclesLevelManager::Announcer::Packer TypeWithObstaclesLevelManager::Package(LevelManagerEvents event) const {
    Announcer::Packer args;
    args.Event = event;
    args.Sender = const_cast<TypeWithObstaclesLevelManager*>(this);
    return args;
}

// With no subscriber counted, the raise is skipped, so callers can announce without checking for
// listeners.
void TypeWithObstaclesLevelManager::Announce(const Announcer::Packer& args) {
    if (Announcer::OnTriggeredCount() > 0) Announcer::RaiseOnTriggered(args);
}

}  // namespace Assets::Scripts::Managers
