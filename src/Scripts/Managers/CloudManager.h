#pragma once
// CloudManager: the online leaderboard's connection. Once the player has passed _leaderBoardOpenLevel
// battles (at the data load, or at the passed battle that reaches it) it checks the cloud service, signs the
// player in anonymously and reads the hundred fastest records, handing each read to LeaderBoardDataLoadedAction.
// WriteNewRecordData writes the player's record (at most _maxTypeSpeed, rounded to three decimals) and reads
// the board again after a successful write.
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

    void InitCloud();
    void Login();
    void GetLeaderBoardData();
    void GetCrossPromotionData() {}
    void WriteNewRecordData(double typeSpeed);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDataLoaded();
    void OnPassedLevelUpdated();
    [[nodiscard]] bool GateOpen() const;

    LoadedAction _crossPromotionDataLoadedAction;
    LoadedAction _leaderBoardDataLoadedAction;
    std::optional<Engine::Cloud::CloudUser> _cloudUser;
    Engine::Cloud::ICloudService* _cloudDatabase = nullptr;
    Engine::Cloud::DatabaseReference _databaseReference;
    bool _isInit = false;
    bool _isInitStarting = false;  // the dependency check is under way
    bool _isCrossPromoDataLoaded = false;
    bool _isLeaderBoardDataLoaded = false;
};

}  // namespace Assets::Scripts::Managers
