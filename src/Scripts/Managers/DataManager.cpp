#include "Scripts/Managers/DataManager.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Scripts/Data/PlayerDataJson.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Managers {

namespace {

using Enum::LevelManagerEnum;

// The modes whose speed the player's typing sets; every other mode's rivals run at 0.5.
constexpr LevelManagerEnum kSpeedModes[] = {LevelManagerEnum::KeyDash, LevelManagerEnum::RunWithObstacles};
constexpr float kUnstoredSpeed = 1.0f;
constexpr float kModeWithoutSpeed = 0.5f;

std::string DecimalText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// --- Record ----------------------------------------------------------------------------------------------

void DataManager::LoadData() {
    const Data::PlayerData authored = _playerData;  // gives a purse to every kind a saved record lacks
    bool loaded = false;
    if (_serializer && _serializer->Exists(IDENTIFIER)) {
        std::optional<nlohmann::json> record = _serializer->Load(IDENTIFIER);
        if (!record) {
            // The serializer has moved a bad file aside, or keeps one it cannot read and refuses to save over it,
            // so the next save cannot destroy it.
            Engine::Log::Error("The saved player record cannot be read; the game starts from the default record");
        } else {
            try {
                // Tolerant: a hero or country that a later version renamed must not cost the whole record.
                Data::PlayerData data = Data::ReadSavedPlayerData(
                    Helpers::DataServices::JsonReader(IDENTIFIER, std::move(*record)), authored);
                Data::AddMissingPurses(data, authored);
                if (!Enum::IsHero(data.ActualSkin)) {
                    // "None" (or a number no hero has) would leave the player without a hero to draw.
                    Engine::Log::Error("playerData: ActualSkin: " + std::string(Enum::NameOf(data.ActualSkin)) +
                                       " is not a hero; the default hero " + std::string(Enum::NameOf(kDefaultHero)) +
                                       " is used");
                    data.ActualSkin = kDefaultHero;
                }
                _playerData = std::move(data);
                loaded = true;
            } catch (const Engine::FatalError& e) {
                Engine::Log::Error(std::string("The saved player record does not fit (") + e.what() +
                                   "); it is kept aside and the game starts from the default record");
                _serializer->SetAside(IDENTIFIER);
            }
        }
    }
    if (!loaded) FillDefaultRecord();
    _loaded = true;

    _mechanicsAverageSpeed.clear();
    for (LevelManagerEnum mode : kSpeedModes) LoadMechanicsAverageSpeed(mode);
    for (LevelManagerEnum mode : kSpeedModes) LogSpeed(mode, _mechanicsAverageSpeed[mode]);

    // Every screen and the achievement counting fill in from these announcements (none asks for a save).
    if (ItemTransaction) {
        for (Data::PlayerItemPurseBucket& purse : _playerData.ItemPurses.Content()) ItemTransaction->IsCompleted(purse, {});
    }
    if (CurrencyTransaction) CurrencyTransaction->IsCompleted(_playerData.CoinBucket, 0);
    _dataLoadedAction.Invoke();
}

void DataManager::FillDefaultRecord() {
    _playerData.Name = _defaultName;
    _playerData.Country = Enum::CountryType::Pirates;
    _playerData.ActualSkin = kDefaultHero;
    if (Data::PlayerItemPurseBucket* bears = _playerData.ItemPurses.Item(Enum::ProductionType::Bear)) {
        if (!bears->Holds(kDefaultHero)) bears->Valuation().push_back(kDefaultHero);
    } else {
        Engine::Log::Error("The default player record has no Bear purse; the first hero is not owned");
    }
    if (_cohortLibrary && !_cohortLibrary->Cohorts.empty()) {
        const int count = static_cast<int>(_cohortLibrary->Cohorts.size());
        _playerData.CohortType = _cohortLibrary->Cohorts[static_cast<std::size_t>(scene().random().Range(0, count))].CohortEnum;
    }
    _playerData.AveragePrintSpeed = 0;
}

void DataManager::SaveData() {
    if (!_loaded) {
        Engine::Log::Warning("The player record is not saved before it has been loaded");
        return;
    }
    if (!_serializer) return;
    // A record that would not load back would make the next start throw the whole record away, so it does
    // not replace the previous save.
    const nlohmann::json record = _playerData;
    try {
        (void)Data::ReadPlayerData(Helpers::DataServices::JsonReader(IDENTIFIER, record));
    } catch (const Engine::FatalError& e) {
        Engine::Log::Error(std::string("The player record is not saved, it would not load back (") + e.what() +
                           "); the previous save is kept");
        return;
    }
    _serializer->Save(IDENTIFIER, record);
}

void DataManager::AddGold(int amount) {
    if (CurrencyTransaction) (void)CurrencyTransaction->IsCompleted(_playerData.CoinBucket, amount);
}

void DataManager::SetAverageTypeSpeed(double speed) {
    // A NaN or infinity (a zero-length stopwatch, say) means no speed: it is refused here, where it would enter
    // the record, rather than surface later as a record that cannot be saved or a board entry that makes no sense.
    if (!std::isfinite(speed)) {
        Engine::Log::Error("The best typing speed is not set: the value is not a finite number");
        return;
    }
    _playerData.AveragePrintSpeed = speed;
    _averageTypeSpeedUpdateAction.Invoke();
}

void DataManager::LevelPassed() {
    _playerData.PassedBattleCount += 1;
    _passedLevelUpdateAction.Invoke();
}

void DataManager::BeginSaveBatch() { ++_saveBatches; }

void DataManager::EndSaveBatch() {
    if (_saveBatches == 0) return;
    if (--_saveBatches == 0 && _savePending) {
        _savePending = false;
        SaveData();
    }
}

void DataManager::RequestSave() {
    if (_saveBatches > 0) {
        _savePending = true;
        return;
    }
    SaveData();
}

void DataManager::OnCurrencyChanged(const Data::CurrencyTransaction::Packer& change) {
    if (change.SaveRequired) RequestSave();
}

void DataManager::OnItemChanged(const Data::ItemTransaction::Packer& change) {
    if (change.SaveRequired) RequestSave();
}

// --- Preference values -----------------------------------------------------------------------------------

void DataManager::LoadMechanicsAverageSpeed(LevelManagerEnum mode) {
    const std::string key = _mechanicsAverageSpeedPrefix + std::string(Enum::NameOf(mode));
    _mechanicsAverageSpeed[mode] = _preferences ? _preferences->GetFloat(key, kUnstoredSpeed) : kUnstoredSpeed;
}

void DataManager::LogSpeed(LevelManagerEnum mode, float speed) const {
    // A diagnostic line (chatter): the game's log switch keeps it off the player's console and log file.
    Engine::Log::Info(std::string(Enum::NameOf(mode)) + " --- " + DecimalText(speed));
}

float DataManager::GetMechanicsAverageSpeed(LevelManagerEnum mode) const {
    const auto it = _mechanicsAverageSpeed.find(mode);
    return it == _mechanicsAverageSpeed.end() ? kModeWithoutSpeed : it->second;
}

void DataManager::SaveMechanicsAverageSpeed(LevelManagerEnum mode, float speed) {
    const auto it = _mechanicsAverageSpeed.find(mode);
    if (it == _mechanicsAverageSpeed.end()) return;
    if (!std::isfinite(speed)) {
        Engine::Log::Error("The typing speed of " + std::string(Enum::NameOf(mode)) +
                           " is not saved: the value is not a finite number");
        return;
    }
    it->second = speed;
    if (_preferences) _preferences->SetFloat(_mechanicsAverageSpeedPrefix + std::string(Enum::NameOf(mode)), speed);
    LogSpeed(mode, speed);
}

Data::LevelProgressPrefs& DataManager::LoadProgress() {
    if (_preferences) {
        for (Data::LevelProgressBucket& entry : _playerProgresses.Content()) {
            if (_preferences->HasKey(entry.Name)) entry.Progress = _preferences->GetInt(entry.Name, entry.Progress);
        }
    }
    return _playerProgresses;
}

void DataManager::SaveProgress(const Data::LevelProgressPrefs& library, LevelManagerEnum mode) {
    const Data::LevelProgressBucket* entry = library.Item(mode);
    if (entry && _preferences) _preferences->SetInt(entry->Name, entry->Progress);
}

Data::CollectibleAchievementLibrary& DataManager::LoadAchievements() {
    if (_preferences) {
        for (Data::CollectibleAchievement& entry : _playerAchievements.Content()) {
            if (_preferences->HasKey(entry.Name)) entry.CurrentValue = _preferences->GetInt(entry.Name, entry.CurrentValue);
        }
    }
    return _playerAchievements;
}

void DataManager::SaveAchievement(const Data::CollectibleAchievementLibrary& library, Enum::InteractionEvents event) {
    const Data::CollectibleAchievement* entry = library.Item(event);
    if (entry && _preferences) _preferences->SetInt(entry->Name, entry->CurrentValue);
}

// --- Engine callbacks ------------------------------------------------------------------------------------

void DataManager::Start() {
    if (CurrencyTransaction) {
        CurrencyTransaction->AddOnTriggered(Data::CurrencyTransaction::Handler::Bind<&DataManager::OnCurrencyChanged>(*this));
    }
    if (ItemTransaction) {
        ItemTransaction->AddOnTriggered(Data::ItemTransaction::Handler::Bind<&DataManager::OnItemChanged>(*this));
    }
}

void DataManager::OnDestroy() {
    // The channels outlive the scene; leave nothing of this component in them.
    if (CurrencyTransaction) CurrencyTransaction->RemoveAllOnTriggered(Corvel::EventSystems::TargetOf(*this));
    if (ItemTransaction) ItemTransaction->RemoveAllOnTriggered(Corvel::EventSystems::TargetOf(*this));
}

void DataManager::OnApplicationPause(bool paused) {
    // A paused phone app may be killed without a quit callback; the record must not lose its last changes.
    if (paused) SaveData();
}

void DataManager::OnApplicationQuit() { SaveData(); }

}  // namespace Assets::Scripts::Managers
