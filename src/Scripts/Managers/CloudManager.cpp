#include "Scripts/Managers/CloudManager.h"

#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Scripts/Data/RecordData.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Managers {

namespace {
using Handler = DataManager::Action::Handler;
}

void CloudManager::Awake() {
    if (!_dataManager) return;
    _dataManager->DataLoadedAction().Add(Handler::Bind<&CloudManager::OnDataLoaded>(*this));
    _dataManager->PassedLevelUpdateAction().Add(Handler::Bind<&CloudManager::OnPassedLevelUpdated>(*this));
}

void CloudManager::OnDestroy() {
    if (!_dataManager) return;
    _dataManager->DataLoadedAction().Remove(Handler::Bind<&CloudManager::OnDataLoaded>(*this));
    _dataManager->PassedLevelUpdateAction().Remove(Handler::Bind<&CloudManager::OnPassedLevelUpdated>(*this));
}

bool CloudManager::GateOpen() const {
    return _dataManager && _dataManager->PlayerData().PassedBattleCount >= _leaderBoardOpenLevel;
}

void CloudManager::OnDataLoaded() {
    if (GateOpen()) InitCloud();
}

void CloudManager::OnPassedLevelUpdated() {
    if (!_isInit && GateOpen()) InitCloud();
}

void CloudManager::InitCloud() {
    if (_isInit || _isInitStarting || !_cloudService) return;
    _isInitStarting = true;
    _cloudService->CheckAndFixDependenciesAsync([self = Engine::Ref<CloudManager>(this)](Engine::Cloud::DependencyStatus status) {
        CloudManager* manager = self.Get();
        if (!manager) return;
        manager->_isInitStarting = false;
        if (status != Engine::Cloud::DependencyStatus::Available) {
            Engine::Log::Error("Cloud: the cloud services are not available");
            return;
        }
        manager->_cloudService->LogEvent("app_open");
        manager->_isInit = true;
        manager->_cloudDatabase = manager->_cloudService;
        manager->_databaseReference = manager->_cloudDatabase->RootReference();
        manager->_cloudDatabase->SetPersistenceEnabled(false);
        manager->Login();
    });
}

void CloudManager::Login() {
    if (!_cloudService) return;
    _cloudService->SignInAnonymouslyAsync([self = Engine::Ref<CloudManager>(this)](const Engine::Cloud::SignInResult& result) {
        CloudManager* manager = self.Get();
        if (!manager) return;
        if (!result.ok) {
            Engine::Log::Error("Cloud: sign-in failed: " + result.error);
            return;
        }
        manager->_cloudUser = result.user;
        manager->GetLeaderBoardData();
    });
}

void CloudManager::GetLeaderBoardData() {
    if (!_databaseReference.IsValid()) return;
    _databaseReference.Child(_TYPE_SPEED_LEADERBOARD_PATH)
        .OrderByChild(_TYPE_SPEED_PROP_PATH)
        .LimitToLast(kLeaderBoardLimit)
        .GetValueAsync([self = Engine::Ref<CloudManager>(this)](const Engine::Cloud::DataSnapshot& snapshot) {
            CloudManager* manager = self.Get();
            if (!manager) return;
            if (!snapshot.ok) {
                Engine::Log::Error("Cloud: the leaderboard could not be read: " + snapshot.error);
                return;
            }
            manager->_isLeaderBoardDataLoaded = true;
            manager->_leaderBoardDataLoadedAction.Raise(snapshot);
        });
}

void CloudManager::WriteNewRecordData(double typeSpeed) {
    if (typeSpeed > _maxTypeSpeed) return;
    if (!_cloudUser || !_databaseReference.IsValid() || !_dataManager) return;  // no user identifier yet
    Data::RecordData record;
    record.Name = _dataManager->PlayerData().Name;
    record.TypeSpeed = Data::RoundTypeSpeed(typeSpeed);
    _databaseReference.Child(_TYPE_SPEED_LEADERBOARD_PATH)
        .Child(_cloudUser->UserId)
        .SetRawJsonValueAsync(Data::WriteRecordJson(record, !record.Name.empty()),
                              [self = Engine::Ref<CloudManager>(this)](const Engine::Cloud::TaskResult& result) {
                                  CloudManager* manager = self.Get();
                                  if (!manager) return;
                                  // The service signed in afresh (the board had forgotten the old identity).
                                  if (!result.newUserId.empty()) manager->_cloudUser = Engine::Cloud::CloudUser{result.newUserId};
                                  if (!result.ok) {
                                      Engine::Log::Error("Cloud: the record could not be written: " + result.error);
                                      return;
                                  }
                                  manager->GetLeaderBoardData();
                              });
}

}  // namespace Assets::Scripts::Managers
