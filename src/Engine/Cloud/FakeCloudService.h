#pragma once
// A scriptable cloud service for tests. The outcome of each kind of operation is set by the test; every
// call is recorded; completions are posted to the main-thread queue like the real services' (the scene
// drains it at the start of each frame). With holdCompletions the completions wait until Release(), so a
// test can act while an operation is still under way.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Cloud/CloudService.h"

namespace Engine::Cloud {

class FakeCloudService final : public CloudServiceBase {
public:
    using CloudServiceBase::CloudServiceBase;

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool signInSucceeds = true;
    std::string userId = "player-uid";
    bool readSucceeds = true;
    std::string boardJson = "{}";  // the value every read returns
    bool writeSucceeds = true;
    int nameMaxLength = 0;  // above 0: a write whose Name is longer (or not a name) is refused as the board refuses it
    bool holdCompletions = false;
    bool reachable = true;  // what Reachable() answers

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override;
    void LogEvent(std::string_view name) override;
    void SetPersistenceEnabled(bool enabled) override;
    void GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) override;
    void SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) override;
    [[nodiscard]] bool Reachable() const override { return reachable; }

    // Posts the held completions, in call order.
    void Release();

    // "CheckDependencies", "SignIn", "LogEvent app_open", "SetPersistence 0",
    // "GetValue <path> orderBy=<child> limitToLast=<n>", "SetRawJsonValue <path> <json>", in call order.
    [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
    [[nodiscard]] int Count(std::string_view prefix) const;
    void ClearCalls() { calls_.clear(); }

private:
    void Complete(std::function<void()> continuation);

    std::vector<std::string> calls_;
    std::vector<std::function<void()>> held_;
};

}  // namespace Engine::Cloud
