#pragma once
// CloudManager: the online leaderboard's connection. Once the player has passed _leaderBoardOpenLevel
// battles (at the data load, or at the passed battle that reaches it) it checks the cloud service, signs the
// player in anonymously and reads the hundred fastest records, handing each read to LeaderBoardDataLoadedAction.
// WriteNewRecordData writes the player's record (at most _maxTypeSpeed, rounded to three decimals) and reads
// the board again after a successful write.
//
// A board that refuses the player's name (longer than the board takes) gives its longest name: the refused
// name and that length are kept in the preference store (BoardRefusedName, BoardNameMaxLength), and no record
// is sent under a name the board is known to refuse; NameRefusalChanged tells the screens. A new name that
// fits sends the best again under it; an accepted write forgets the refusal.
//
// Starting happens once: a second trigger while the dependency check is still under way starts nothing;
// dependencies that are not available leave the services off, and the next passed battle tries again.
// Every failure goes to the engine's log and changes nothing else; the user identifier is never logged.
// Continuations arrive on the main thread; one that arrives after the component is gone is dropped.

#include <optional>
#include <string>

#include "Engine/Cloud/CloudService.h"
#include "Engine/Component.h"
#include "Engine/Signal.h"

namespace Assets::Scripts::Managers {

class DataManager;

class CloudManager : public Engine::Component {
public:
    using LoadedAction = Engine::Signal<const Engine::Cloud::DataSnapshot&>;

    // Authored
    DataManager* _dataManager = nullptr;
    Engine::Cloud::ICloudService* _cloudService = nullptr;  // platform service, not owned
    int _crossPromoShowLevel = 0;                           // not used by the behaviour
    double _maxTypeSpeed = 7.0;
    int _leaderBoardOpenLevel = 5;

    static constexpr const char* _TYPE_SPEED_LEADERBOARD_PATH = "typeSpeedLeaderBoardUsers";
    static constexpr const char* _TYPE_SPEED_PROP_PATH = "TypeSpeed";
    static constexpr const char* _CROSS_PROMOTION_PATH = "crossPromotion";  // nothing reads it
    static constexpr int kLeaderBoardLimit = 100;
    static constexpr const char* REFUSED_NAME_KEY = "BoardRefusedName";
    static constexpr const char* NAME_LIMIT_KEY = "BoardNameMaxLength";

    // After a refusal of the player's name, after its refusal is forgotten, and after each change of the name.
    Engine::Signal<> NameRefusalChanged;

    // Never raised.
    LoadedAction& CrossPromotionDataLoadedAction() { return _crossPromotionDataLoadedAction; }
    // Each successful board read.
    LoadedAction& LeaderBoardDataLoadedAction() { return _leaderBoardDataLoadedAction; }
    // The signed-in user; none before sign-in.
    [[nodiscard]] const std::optional<Engine::Cloud::CloudUser>& CloudUser() const { return _cloudUser; }
    [[nodiscard]] bool IsCloudInit() const { return _isInit; }
    // False once the board has refused this installation even with a fresh identity.
    [[nodiscard]] bool IsBoardReachable() const { return !_cloudService || _cloudService->Reachable(); }
    [[nodiscard]] bool IsLeaderBoardDataLoaded() const { return _isLeaderBoardDataLoaded; }
    // The longest name the board takes while it is known to refuse the player's name (the refused one, or one
    // longer than that); 0 otherwise.
    [[nodiscard]] int RefusedNameLimit() const;

    void InitCloud();
    void Login();
    void GetLeaderBoardData();
    void GetCrossPromotionData() {}
    void WriteNewRecordData(double typeSpeed);
    // The player has set a name: the screens are told, and a best the board refused under the old name is
    // sent under this one when it fits.
    void OnPlayerNameChanged();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDataLoaded();
    void OnPassedLevelUpdated();
    [[nodiscard]] bool GateOpen() const;
    void KeepNameRefusal(const std::string& name, int limit);

    LoadedAction _crossPromotionDataLoadedAction;
    LoadedAction _leaderBoardDataLoadedAction;
    std::optional<Engine::Cloud::CloudUser> _cloudUser;
    Engine::Cloud::ICloudService* _cloudDatabase = nullptr;
    Engine::Cloud::DatabaseReference _databaseReference;
    bool _isInit = false;
    bool _isInitStarting = false;  // the dependency check is under way
    bool _isCrossPromoDataLoaded = false;
    bool _isLeaderBoardDataLoaded = false;
    std::string _refusedName;
    int _nameLimit = 0;  // 0: no refusal known
};

}  // namespace Assets::Scripts::Managers
