#pragma once
// DataManager: owns the player record and keeps the player values of the preference store.
//
//  - The record: loaded once by the game manager's boot (LoadData), or filled in from the default record
//    authored in assets/DefaultPlayer.json on a first start. Saved whole, under "playerData", when a coin gain
//    or a new hero asks for it on the transaction channels, when the player-data conductor is asked with
//    OnDataSaved, when the application pauses and when it quits.
//  - Preference values: the typing speed of KeyDash and RunWithObstacles ("MechanicsAverageSpeed_" + mode),
//    the level progress of each mode and the achievement counters (under the Names of their entries).
//
// Services: the assembly sets the preference store and the save serializer before Boot; both are not owned
// and must outlive the component. The transaction channels must outlive it too; its handlers are removed
// when it is destroyed. The record and the two libraries live as long as the component: pointers to them
// handed out (PlayerData(), LoadProgress(), LoadAchievements()) stay valid that long.

#include <map>
#include <string>

#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Engine/Component.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveSerializer.h"
#include "Scripts/Data/CollectibleAchievement.h"
#include "Scripts/Data/LevelProgress.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Data/SO/SOTransactions/ItemTransaction.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace Assets::Scripts::Managers {

class DataManager : public Engine::Component {
public:
    using Action = Corvel::EventSystems::HandlerList<void()>;

    // Authored
    Data::CurrencyTransaction* CurrencyTransaction = nullptr;
    Data::ItemTransaction* ItemTransaction = nullptr;
    Data::PlayerData _playerData;                         // the default record, one hero purse per kind
    Data::LevelProgressPrefs _playerProgresses;           // one entry per mode, Name = preference key
    Data::CollectibleAchievementLibrary _playerAchievements;  // one entry per counted event
    const Data::CohortLibrarySO* _cohortLibrary = nullptr;
    // Platform services (not owned).
    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::ISaveSerializer* _serializer = nullptr;

    static constexpr const char* IDENTIFIER = "playerData";
    // The first start's hero (owned from then on), and the hero of a save whose current hero is not a hero.
    static constexpr Enum::PersonType kDefaultHero = Enum::PersonType::BearBrown;

    // --- Callbacks (others add handlers) -------------------------------------------------------------
    Action& DataLoadedAction() { return _dataLoadedAction; }                          // end of LoadData
    Action& AverageTypeSpeedUpdateAction() { return _averageTypeSpeedUpdateAction; }  // best speed set
    Action& PassedLevelUpdateAction() { return _passedLevelUpdateAction; }            // a battle passed

    // --- The record ----------------------------------------------------------------------------------
    [[nodiscard]] Data::PlayerData& PlayerData() { return _playerData; }
    [[nodiscard]] Data::LevelProgressPrefs& PlayerProgresses() { return _playerProgresses; }

    // Loads the record (or fills in the default one), the typing speeds, re-announces every hero purse and
    // then the coins on the channels without a save, and raises DataLoadedAction. Once, at boot.
    void LoadData();
    // Writes the record now. Does nothing before LoadData (the default record must not replace a save file),
    // nor when the record would not load back (logged; the previous save is kept).
    void SaveData();
    // Changes the coins by `amount` through the coin channel; a refusal is ignored.
    void AddGold(int amount);
    void SetAverageTypeSpeed(double speed);  // no save
    void LevelPassed();                      // no save

    // While a batch is open, saves that the channels ask for wait; closing the last batch saves once if any
    // was asked. A purchase opens one so that the file never holds the hero without the payment.
    void BeginSaveBatch();
    void EndSaveBatch();

    // --- Preference values ---------------------------------------------------------------------------
    // The stored speed of KeyDash or RunWithObstacles (1 when none was stored); 0.5 for any other mode.
    [[nodiscard]] float GetMechanicsAverageSpeed(Enum::LevelManagerEnum mode) const;
    // Stores the speed of a mode that has one (and logs it); other modes are ignored.
    void SaveMechanicsAverageSpeed(Enum::LevelManagerEnum mode, float speed);

    // Reads every stored progress into the library (entries without a stored value keep theirs).
    Data::LevelProgressPrefs& LoadProgress();
    // Stores the progress of `mode` from `library`; a mode the library lacks is ignored.
    void SaveProgress(const Data::LevelProgressPrefs& library, Enum::LevelManagerEnum mode);
    Data::CollectibleAchievementLibrary& LoadAchievements();
    void SaveAchievement(const Data::CollectibleAchievementLibrary& library, Enum::InteractionEvents event);

    // --- Engine callbacks ----------------------------------------------------------------------------
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void FillDefaultRecord();
    void LoadMechanicsAverageSpeed(Enum::LevelManagerEnum mode);
    void LogSpeed(Enum::LevelManagerEnum mode, float speed) const;
    void RequestSave();
    void OnCurrencyChanged(const Data::CurrencyTransaction::Packer& change);
    void OnItemChanged(const Data::ItemTransaction::Packer& change);

    std::string _defaultName = "Player";
    std::map<Enum::LevelManagerEnum, float> _mechanicsAverageSpeed;
    std::string _mechanicsAverageSpeedPrefix = "MechanicsAverageSpeed_";
    Action _dataLoadedAction;
    Action _averageTypeSpeedUpdateAction;
    Action _passedLevelUpdateAction;
    bool _loaded = false;
    int _saveBatches = 0;
    bool _savePending = false;
};

}  // namespace Assets::Scripts::Managers
