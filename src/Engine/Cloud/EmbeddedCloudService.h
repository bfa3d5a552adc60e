#pragma once
// The board of this installation alone, used when no board address is configured: the same store as the
// board service, in-process, on a SQLite file in the data folder. The database has one location, the board
// collection (kBoardCollection): reads of it (ordered by kBoardOrderChild, the last N) and writes of
// "<collection>/<uid>" by the signed-in user go to the store, which enforces the record rules; any other
// location fails with an error. The identity is kept in the credentials file (CredentialsFile.h) and
// reused at every start. Analytics events have no sink here.
//
// Operations run inside the call (the store is local and fast); their continuations are delivered on the
// main thread like every cloud service's.

#include <filesystem>
#include <memory>
#include <optional>

#include "Engine/Cloud/BoardStore.h"
#include "Engine/Cloud/CloudService.h"

namespace Engine::Cloud {

class EmbeddedCloudService final : public CloudServiceBase {
public:
    // `store` is owned; `credentialsFile` is where the identity is kept.
    EmbeddedCloudService(MainThreadQueue& mainThread, std::unique_ptr<BoardStore> store, std::filesystem::path credentialsFile);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override;
    void LogEvent(std::string_view) override {}
    void SetPersistenceEnabled(bool enabled) override { persistence_ = enabled; }
    void GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) override;
    void SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) override;

    [[nodiscard]] BoardStore& store() { return *store_; }
    [[nodiscard]] bool PersistenceEnabled() const { return persistence_; }

private:
    std::unique_ptr<BoardStore> store_;
    std::filesystem::path credentialsFile_;
    std::optional<BoardCredentials> credentials_;  // after sign-in
    bool persistence_ = true;
};

}  // namespace Engine::Cloud
