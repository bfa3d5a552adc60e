/*
 * Answers the cloud interface from a BoardStore in the same process. The store work is done at
 * once, inside the call, and only the outcome goes through Deliver, so callers still get it later
 * from the main-thread queue. Sign-in fills credentials_, which SetRawJsonValue needs before it
 * will write; reads work without it.
 */
#include "Engine/Cloud/EmbeddedCloudService.h"

#include <climits>

#include "Engine/Cloud/CredentialsFile.h"
#include "Engine/Log.h"

namespace Engine::Cloud {

EmbeddedCloudService::EmbeddedCloudService(MainThreadQueue& mainThread, std::unique_ptr<BoardStore> store,
                                           std::filesystem::path credentialsFile)
    : CloudServiceBase(mainThread), store_(std::move(store)), credentialsFile_(std::move(credentialsFile)) {}

void EmbeddedCloudService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Deliver([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void EmbeddedCloudService::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
    SignInResult result;
    // Once signed in, later calls report the same user without touching the file or the store.
    if (!credentials_) {
        std::string error;
        std::optional<BoardCredentials> kept = LoadCredentials(credentialsFile_, &error);
        // A well-formed pair is not enough: the board file may have been replaced since, and then
        // this user is unknown to it and a new one is made.
        if (kept && store_->Authenticate(kept->uid, kept->secret)) {
            credentials_ = std::move(kept);
        } else {
            try {
                // Assigned before the save, so a failed save still leaves this run signed in. If
                // SignIn throws, credentials_ stays empty and the next call tries again.
                credentials_ = store_->SignIn();
                if (!SaveCredentials(credentialsFile_, *credentials_, &error))
                    Log::Error("board: the identity could not be kept, a new one is made at the next start: " + error);
            } catch (const BoardStoreError& e) {
                result.error = e.what();
            }
        }
    }
    if (credentials_) {
        result.ok = true;
        result.user.UserId = credentials_->uid;
    }
    Deliver([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void EmbeddedCloudService::GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) {
    DataSnapshot snapshot;
    if (query.path != kBoardCollection) {
        snapshot.error = "the embedded board has no location " + query.path;
    } else if (!query.orderByChild.empty() && query.orderByChild != kBoardOrderChild) {
        snapshot.error = "the board can only be ordered by " + std::string(kBoardOrderChild);
    } else {
        snapshot.ok = true;
        // A limit of 0 means no limit in a query, but the store reads nothing for a count of 0, so
        // it becomes INT_MAX; a limit of 10 is passed as it is.
        snapshot.rawJson = store_->ReadLastJson(query.limitToLast > 0 ? query.limitToLast : INT_MAX);
    }
    Deliver([done = std::move(done), snapshot = std::move(snapshot)] {
        if (done) done(snapshot);
    });
}

void EmbeddedCloudService::SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) {
    TaskResult result;
    const std::string prefix = std::string(kBoardCollection) + "/";
    if (!credentials_) {
        result.error = "sign in first";
    } else if (path != prefix + credentials_->uid) {
        result.error = "the embedded board writes only the signed-in user's record";
    } else {
        const BoardWriteResult written = store_->Write(credentials_->uid, credentials_->secret, json);
        result.ok = written.ok();
        if (!result.ok) result.error = "refused (" + std::to_string(written.status) + "): " + written.error;
        // A malformed record may be refused for something other than its name; NameLimitOf then
        // gives nullopt and the length stays 0, meaning not set.
        if (written.status == 400) result.nameMaxLength = NameLimitOf(written.error).value_or(0);
    }
    Deliver([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace Engine::Cloud
