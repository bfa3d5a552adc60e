/*
 * Plays a level item by item: TakeItem loads a name, TimeItem sets its clock, and Update counts
 * that clock down. A typed name goes to RegisterNextRound, which waits out the throw and loads the
 * next item or ends the level; an expired clock goes through EndRound and costs a life. Both
 * endings meet in OnInputEnd, where the lives left tell a win from a loss. _isGamePlaying is the
 * gate between them: while it is false, neither the clock nor a completed name has any effect.
 */
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"

#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

// Connects once for the object's lifetime, not per visit; OnDestroy drops the subscription so that
// the lambda can't be called on a destroyed manager.
void TypeAndThrowLevelManager::Start() {
    if (_environmentController)
        _enemyPunched = _environmentController->EnemyPunchAction.Connect([this] { OnEnemyPunched(); });
}

void TypeAndThrowLevelManager::OnDestroy() {
    LevelManager::OnDestroy();
    _enemyPunched.Reset();
}

void TypeAndThrowLevelManager::OnEnemyPunched() {
    if (_audioManager) _audioManager->PlayRandomHitSound();
}

// Returns a reference to the template row itself. TakeItem keeps its address in
// _currentThrowObjectData, so the rows have to stay in place for as long as a level is played.
const Data::ThrowObjectData& TypeAndThrowLevelManager::RowOf(Enum::ThrowModeEnum type) const {
    const Data::ThrowObjectData* row = _throwObjectsSO ? _throwObjectsSO->GetThrowModel(type) : nullptr;
    if (!row) throw Engine::FatalError("TypeAndThrow: the item " + std::string(Enum::NameOf(type)) + " has no template row");
    return *row;
}

void TypeAndThrowLevelManager::CreateLevel() {
    LevelManager::CreateLevel();
    if (!_preferencesLibrary) throw Engine::FatalError("TypeAndThrow: no level library was authored");
    if (!_localizationTable) throw Engine::FatalError("TypeAndThrow: no localization table was authored");
    if (_enemies.empty()) throw Engine::FatalError("TypeAndThrow: no pursuer hero was authored");
    if (_schemes.empty()) throw Engine::FatalError("TypeAndThrow: no colour scheme was authored");
    // The level count is the number of library rows; GetLevelKey uses it as the border between
    // levels played in order and random ones.
    _maxLevelsCount = static_cast<int>(_preferencesLibrary->Content().size());
    if (_maxLevelsCount == 0) throw Engine::FatalError("TypeAndThrow: the level library is empty");
    for (const Data::TypeAndThrowPreferencesBucket& level : _preferencesLibrary->Content()) {
        const std::string where = "TypeAndThrow: level " + std::to_string(level.Key());
        if (level.TypeAndThrowDatas().empty()) throw Engine::FatalError(where + " lists no item");
        for (const Data::TypeAndThrowData& item : level.TypeAndThrowDatas()) {
            // The prefab is checked here because RowOf tests only the row, while WinRoundCor hands
            // the prefab straight to DoThrow.
            const Data::ThrowObjectData* row = _throwObjectsSO ? _throwObjectsSO->GetThrowModel(item.ThrowModelType) : nullptr;
            if (!row || !row->ThrowModelPrefab)
                throw Engine::FatalError(where + ": the item " + std::string(Enum::NameOf(item.ThrowModelType)) +
                                         " has no template row");
        }
    }
}

// Below the count, the level number itself is the key, so the rows need the keys 0 to count - 1 or
// InitLevel throws. With 5 rows, levels 0 to 4 come in order and level 5 onwards draws a random
// row. Each such call draws anew, which is why InitLevel keeps the chosen row in
// _currentPreference for the rest of the visit.
int TypeAndThrowLevelManager::GetLevelKey() {
    if (_currentLevel < _maxLevelsCount) return _currentLevel;
    Data::TypeAndThrowPreferencesBucket* level = _preferencesLibrary ? _preferencesLibrary->GetRandom(scene().random()) : nullptr;
    return level ? level->Key() : 0;
}

// The enum's name is part of the table key, so renaming an enum value also means renaming its
// localization entry.
std::u16string TypeAndThrowLevelManager::ItemText(Enum::ThrowModeEnum type) const {
    if (!_localizationTable) return {};
    return Engine::Text::ToUtf16(Localize(*_localizationTable, std::string(_throwLocolizeKey) + std::string(Enum::NameOf(type))));
}

// Adds up the whole level and not just the current item: names of 4 and 6 code units give 10.
// Returns 0 before a level has been chosen.
int TypeAndThrowLevelManager::GetSequencesLength() const {
    if (!_currentPreference) return 0;
    int length = 0;
    for (const Data::TypeAndThrowData& item : _currentPreference->TypeAndThrowDatas())
        length += static_cast<int>(ItemText(item.ThrowModelType).size());
    return length;
}

// Needs a chosen level and an index within its item list; neither is checked here. The returned
// time is proportional to the name's length: at a _letterRatio of 0.5, a name of 6 code units gets
// 3 seconds. The clock isn't touched, so InitLevel can load the first name for the count-down and
// ignore the result.
float TypeAndThrowLevelManager::TakeItem(int index) {
    const Data::TypeAndThrowData& item = _currentPreference->TypeAndThrowDatas()[static_cast<std::size_t>(index)];
    _currentThrowObjectData = &RowOf(item.ThrowModelType);
    const std::u16string text = ItemText(item.ThrowModelType);
    if (!_inputSequences.empty() && _inputSequences.front()) _inputSequences.front()->TextToInput(text);
    return _letterRatio * static_cast<float>(text.size());
}

// The clock and the pursuer get the same number of seconds, so both are set anew for each item and
// have to be changed together.
void TypeAndThrowLevelManager::TimeItem(float seconds) {
    _timeForWordTyping = seconds;
    if (_enemyManager) {
        _enemyManager->SetupEnemiesData({seconds});
        _enemyManager->StartGame();
    }
}

void TypeAndThrowLevelManager::InitLevel() {
    ShowScene(true);
    _levelEnded = false;
    _isGamePlaying = false;
    // No item is timed until the start. The value is so large that subtracting a frame's time
    // doesn't change it, so it can't run out.
    _timeForWordTyping = std::numeric_limits<float>::max();
    if (_enemyManager) _enemyManager->EnableModels(true);
    _currentPreference = _preferencesLibrary ? _preferencesLibrary->Item(GetLevelKey()) : nullptr;
    if (!_currentPreference || _currentPreference->TypeAndThrowDatas().empty())
        throw Engine::FatalError("TypeAndThrow: level " + std::to_string(GetLevelKey()) + " is missing or empty");
    if (_environmentController) _environmentController->EnableLevelEnviroment(true);
    _currentRoundIndex = 0;
    TakeItem(0);
    if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);

    LevelManager::InitLevel();

    // Drawn once per visit and before the set-up announcement, which carries it in Persons;
    // OnInputEnd later picks the achievement by the same hero.
    if (!_enemies.empty())
        _currentEnemy = _enemies[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_enemies.size())))];
    Announcer::Packer setup = Package(LevelManagerEvents::OnSetupStateLoaded);
    setup.PlayerData = _playerData;
    setup.Persons = {_currentEnemy};
    if (!_schemes.empty())
        setup.ColorScheme = _schemes[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(_schemes.size())))];
    Announce(setup);

    AnnounceInputOpened();
}

Engine::Routine TypeAndThrowLevelManager::DelayedStart() {
    co_await LevelManager::DelayedStart();
    _currentRoundIndex = 0;
    _currentLifeCount = 1;
    if (_environmentController) _environmentController->EnableText(true);
    // Item 0 is loaded a second time, and this time its seconds are used: the clock starts here
    // and not at set-up.
    const float seconds = TakeItem(0);
    TimeItem(seconds);
    if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);
    Announcer::Packer start = Package(StartEventOf(_roundType));
    start.LettersCount = GetSequencesLength();
    Announce(start);
}

void TypeAndThrowLevelManager::Update() {
    if (!_isGamePlaying) return;
    _timeForWordTyping -= scene().time().DeltaTime();
    // EndRound clears _isGamePlaying, so an expired clock is handled once and not again on the
    // following frames.
    if (_timeForWordTyping <= 0) EndRound(false);
}

void TypeAndThrowLevelManager::OnInputAccepted() {
    AnnounceInput(Enum::InputEvent::OnInputAccepted);
    LevelManager::OnInputAccepted();
}

void TypeAndThrowLevelManager::OnInputRejected() {
    LevelManager::OnInputRejected();
    AnnounceInput(Enum::InputEvent::OnInputRejected);
}

void TypeAndThrowLevelManager::OnSequenceCompleted() {
    // Before the start (the count-down) or after the time ran out, a completed name throws nothing.
    if (!_isGamePlaying) return;
    // Closing the gate before the coroutine starts stops the clock during the throw and keeps a
    // second completion from starting another round.
    _isGamePlaying = false;
    StartRoutine(RegisterNextRound(true));
}

// DelayedStart grants one life, so the first expired clock brings the count to 0 and leads to
// LooseGameCor. The next item follows a lost one only while lives remain.
void TypeAndThrowLevelManager::EndRound(bool isWinning) {
    _isGamePlaying = false;
    if (isWinning) {
        StartRoutine(RegisterNextRound(true));
        return;
    }
    --_currentLifeCount;
    if (_currentLifeCount <= 0)
        StartRoutine(LooseGameCor());
    else
        StartRoutine(RegisterNextRound(false));
}

// The index moves on before the wait, but _currentThrowObjectData changes only in TakeItem, so
// WinRoundCor still throws the item just typed. With 3 items, the index goes to 1 and 2 and loads
// those items; at 3 the list is used up and the level is won.
Engine::Routine TypeAndThrowLevelManager::RegisterNextRound(bool isWinning) {
    _isGamePlaying = false;
    ++_currentRoundIndex;
    if (isWinning)
        co_await WinRoundCor();
    else
        co_await LooseRoundCor();
    const auto& items = _currentPreference->TypeAndThrowDatas();
    if (_currentRoundIndex < static_cast<int>(items.size())) {
        const float seconds = TakeItem(_currentRoundIndex);
        if (_inputTextManager) _inputTextManager->InitSequence(_inputSequences);
        TimeItem(seconds);
        _isGamePlaying = true;
    } else {
        StartRoutine(WinGameCor());
    }
}

Engine::Routine TypeAndThrowLevelManager::WinRoundCor() {
    if (_environmentController && _currentThrowObjectData) _environmentController->DoThrow(_currentThrowObjectData->ThrowModelPrefab);
    co_await Engine::Seconds(kThrowSeconds);
}

Engine::Routine TypeAndThrowLevelManager::LooseRoundCor() { co_await Engine::Seconds(kThrowSeconds); }

Engine::Routine TypeAndThrowLevelManager::WinGameCor() {
    co_await Engine::NextFrame();
    OnInputEnd();
}

// Has the same steps as WinGameCor; the outcome rests on _currentLifeCount alone, which EndRound
// has already brought to 0 or below.
Engine::Routine TypeAndThrowLevelManager::LooseGameCor() {
    co_await Engine::NextFrame();
    OnInputEnd();
}

void TypeAndThrowLevelManager::OnInputEnd() {
    if (_levelEnded) return;  // the level ends once per visit
    _levelEnded = true;
    // Fixed once and captured by value below, so the delayed report gives the outcome that was
    // announced here.
    const bool won = _currentLifeCount > 0;
    Announcer::Packer finish = Package(won ? FinishEventOf(_roundType) : LevelManagerEvents::OnFailStateLoaded);
    if (_endController && _environmentController && _environmentController->PlayerModel())
        finish.FinishTransform = _endController->Portals.PortalOf(&_environmentController->PlayerModel()->gameObject());
    Announce(finish);

    if (won && _currentEnemy == Enum::PersonType::Clown) RaiseAchievement(Enum::InteractionEvents::OnClownEscaped);
    if (won && _currentEnemy == Enum::PersonType::Grandmother) RaiseAchievement(Enum::InteractionEvents::OnGrannyEscaped);

    if (_environmentController) {
        _environmentController->SetMovement(false);
        _environmentController->DoFinishMove();
    }
    LevelManager::OnInputEnd();
    if (_endController) _endController->SetEnabled(won);
    if (won)
        OnLevelCompleted();
    else
        OnLevelFailured();
    // The report waits so that the finish move, or the attack and the fall, has a second to play
    // before the end is passed on.
    After(kEndSeconds, [this, won] {
        ReportEnd(won);
        _timeForWordTyping = std::numeric_limits<float>::max();
    });
}

void TypeAndThrowLevelManager::OnLevelCompleted() { Announce(Package(LevelManagerEvents::OnWinStateLoaded)); }

void TypeAndThrowLevelManager::OnLevelFailured() {
    if (_enemyManager) _enemyManager->DoAttack(nullptr);
    if (_environmentController) _environmentController->DoFall();
}

// Stopping the routines matters most within the 2 seconds after a throw: a RegisterNextRound left
// waiting would load the next item, start the pursuer and set _isGamePlaying again on a closed
// level.
void TypeAndThrowLevelManager::CloseLevel() {
    LevelManager::CloseLevel();
    StopAllRoutines();  // a pending next item or level end belongs to this visit
    _isGamePlaying = false;
    if (_endController) _endController->SetEnabled(false);
    if (_environmentController) _environmentController->EnableLevelEnviroment(false);
    if (_enemyManager) {
        _enemyManager->EndGame();
        _enemyManager->EnableModels(false);
    }
    if (_environmentController) _environmentController->EnableText(false);
    Announce(Package(LevelManagerEvents::OnCloseStateLoaded));
    AnnounceInput(Enum::InputEvent::OnInputSystemClosed);
    ShowScene(false);
}

TypeAndThrowLevelManager::Announcer::Packer TypeAndThrowLevelManager::Package(LevelManagerEvents event) const {
    Announcer::Packer args;
    args.Event = event;
    args.Sender = const_cast<TypeAndThrowLevelManager*>(this);
    return args;
}

void TypeAndThrowLevelManager::Announce(const Announcer::Packer& args) {
    if (Announcer::OnTriggeredCount() > 0) Announcer::RaiseOnTriggered(args);
}

}  // namespace Assets::Scripts::Managers
