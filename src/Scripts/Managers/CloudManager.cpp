/*
 * Connects the game to the online leaderboard through a chain of asynchronous steps: dependency
 * check, anonymous sign-in, then the first board read, each started by the success of the one
 * before. The chain begins from two DataManager announcements, gated by the number of passed
 * battles. Writing a record needs the user and the database reference which that chain leaves
 * behind, and a successful write leads back to a board read. Beside this runs the remembered
 * refusal of a name, mirrored between two members and the preference store, which holds back
 * writes until the name changes to one that fits.
 */
#include "Scripts/Managers/CloudManager.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Utf8.h"
#include "Scripts/Data/RecordData.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Managers {

namespace {
using Handler = DataManager::Action::Handler;
}

void CloudManager::Awake() {
    if (!_dataManager) return;
    if (const Engine::IPreferenceStore* prefs = _dataManager->_preferences) {
        _refusedName = prefs->GetString(REFUSED_NAME_KEY);
        // A negative stored number becomes 0, which means no refusal is known.
        _nameLimit = std::max(prefs->GetInt(NAME_LIMIT_KEY), 0);
    }
    _dataManager->DataLoadedAction().Add(Handler::Bind<&CloudManager::OnDataLoaded>(*this));
    _dataManager->PassedLevelUpdateAction().Add(Handler::Bind<&CloudManager::OnPassedLevelUpdated>(*this));
}

void CloudManager::OnDestroy() {
    if (!_dataManager) return;
    // The handlers are bound to this component, so they must leave the lists before it is gone.
    _dataManager->DataLoadedAction().Remove(Handler::Bind<&CloudManager::OnDataLoaded>(*this));
    _dataManager->PassedLevelUpdateAction().Remove(Handler::Bind<&CloudManager::OnPassedLevelUpdated>(*this));
}

// Reads the count afresh at each call. With the default of 5, four passed battles keep the gate
// closed and the fifth opens it.
bool CloudManager::GateOpen() const {
    return _dataManager && _dataManager->PlayerData().PassedBattleCount >= _leaderBoardOpenLevel;
}

void CloudManager::OnDataLoaded() {
    NameRefusalChanged.Raise();  // the name it is about is the loaded one
    if (GateOpen()) InitCloud();
}

void CloudManager::OnPassedLevelUpdated() {
    if (!_isInit && GateOpen()) InitCloud();
}

void CloudManager::InitCloud() {
    if (_isInit || _isInitStarting || !_cloudService) return;
    // Set before the call: if the callback ran at once, setting the flag afterwards would leave it
    // true and block every later start.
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
    // The order is ascending by speed, so the last entries are the fastest ones.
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
            // Set before the signal, so handlers already see the board as loaded. A later failed
            // read does not clear it.
            manager->_isLeaderBoardDataLoaded = true;
            manager->_leaderBoardDataLoadedAction.Raise(snapshot);
        });
}

int CloudManager::RefusedNameLimit() const {
    if (_nameLimit <= 0 || !_dataManager) return 0;
    const std::string& name = _dataManager->PlayerData().Name;
    // Counts decoded characters, not bytes: ten Cyrillic letters take twenty bytes but count as
    // ten.
    const bool tooLong = static_cast<int>(Engine::Utf8::Decode(name).size()) > _nameLimit;
    // With a limit of 12, a name of 15 characters gives 12, a different name of 8 gives 0, and the
    // refused name itself gives 12 whatever its length.
    return name == _refusedName || tooLong ? _nameLimit : 0;
}

// A limit of 0 forgets the refusal. The members change before the signal, so a listener that asks
// RefusedNameLimit gets the new answer; without a store the refusal lasts only as long as the
// component.
void CloudManager::KeepNameRefusal(const std::string& name, int limit) {
    _refusedName = name;
    _nameLimit = limit;
    if (Engine::IPreferenceStore* prefs = _dataManager ? _dataManager->_preferences : nullptr) {
        if (limit > 0) {
            prefs->SetString(REFUSED_NAME_KEY, name);
            prefs->SetInt(NAME_LIMIT_KEY, limit);
        } else {
            prefs->DeleteKey(REFUSED_NAME_KEY);
            prefs->DeleteKey(NAME_LIMIT_KEY);
        }
        prefs->Save();
    }
    NameRefusalChanged.Raise();
}

void CloudManager::OnPlayerNameChanged() {
    NameRefusalChanged.Raise();
    // The remembered limit shows that a refusal is still open. It is not cleared here but by the
    // accepted write, so a failed attempt leaves it in place.
    if (_nameLimit > 0 && RefusedNameLimit() == 0 && _dataManager) WriteNewRecordData(_dataManager->PlayerData().AveragePrintSpeed);
}

void CloudManager::WriteNewRecordData(double typeSpeed) {
    // The limit itself is accepted: with the default, 7.0 is written and 7.1 is dropped without a
    // log line.
    if (typeSpeed > _maxTypeSpeed) return;
    if (!_cloudUser || !_databaseReference.IsValid() || !_dataManager) return;  // no user identifier yet
    if (RefusedNameLimit() > 0) {
        // Sent again it would be refused again: the record waits for a name the board takes.
        Engine::Log::Info("Cloud: the record is not written, the board does not take the player's name");
        return;
    }
    Data::RecordData record;
    record.Name = _dataManager->PlayerData().Name;
    record.TypeSpeed = Data::RoundTypeSpeed(typeSpeed);
    _databaseReference.Child(_TYPE_SPEED_LEADERBOARD_PATH)
        .Child(_cloudUser->UserId)
        .SetRawJsonValueAsync(Data::WriteRecordJson(record, !record.Name.empty()),
                              [self = Engine::Ref<CloudManager>(this), name = record.Name](const Engine::Cloud::TaskResult& result) {
                                  CloudManager* manager = self.Get();
                                  if (!manager) return;
                                  // The service signed in afresh (the board had forgotten the old identity).
                                  if (!result.newUserId.empty()) manager->_cloudUser = Engine::Cloud::CloudUser{result.newUserId};
                                  // The fresh identity is taken over before this check, so even
                                  // after a failed write the next one goes to the new user's
                                  // entry.
                                  if (!result.ok) {
                                      Engine::Log::Error("Cloud: the record could not be written: " + result.error);
                                      // Uses the name captured at sending, since the player may
                                      // have changed it while the write was under way.
                                      if (result.nameMaxLength > 0) manager->KeepNameRefusal(name, result.nameMaxLength);
                                      return;
                                  }
                                  // The condition spares the store and the listeners when there
                                  // was no refusal to forget.
                                  if (manager->_nameLimit > 0) manager->KeepNameRefusal({}, 0);
                                  manager->GetLeaderBoardData();
                              });
}

}  // namespace Assets::Scripts::Managers
