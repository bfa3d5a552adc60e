/*
 * Answers each cloud operation from the public fields a test sets, without a network. A call
 * records its text in calls_, builds its result at once and hands the continuation to Complete,
 * which delivers it or keeps it in held_ until Release.
 */
#include "Engine/Cloud/FakeCloudService.h"

#include <nlohmann/json.hpp>

#include "Engine/Cloud/BoardStore.h"
#include "Engine/Storage/JsonText.h"

namespace Engine::Cloud {

// The flag is read for each completion, so clearing holdCompletions does not deliver what is
// already held; that still takes a Release.
void FakeCloudService::Complete(std::function<void()> continuation) {
    if (holdCompletions) held_.push_back(std::move(continuation));
    else Deliver(std::move(continuation));
}

void FakeCloudService::Release() {
    std::vector<std::function<void()>> held;
    // Swapping first leaves held_ empty before the first delivery. holdCompletions is untouched,
    // so later calls are held again while it is set.
    held.swap(held_);
    for (auto& continuation : held) Deliver(std::move(continuation));
}

int FakeCloudService::Count(std::string_view prefix) const {
    int n = 0;
    for (const std::string& call : calls_)
        if (std::string_view(call).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

void FakeCloudService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    calls_.emplace_back("CheckDependencies");
    // The status is copied now, so changing dependencyStatus before Release does not alter this
    // answer. The other operations fix their results at the call too.
    Complete([done = std::move(done), status = dependencyStatus] {
        if (done) done(status);
    });
}

void FakeCloudService::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
    calls_.emplace_back("SignIn");
    SignInResult result;
    result.ok = signInSucceeds;
    if (result.ok) result.user.UserId = userId;
    else result.error = "sign-in refused";
    Complete([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void FakeCloudService::LogEvent(std::string_view name) { calls_.push_back("LogEvent " + std::string(name)); }

void FakeCloudService::SetPersistenceEnabled(bool enabled) { calls_.push_back(std::string("SetPersistence ") + (enabled ? "1" : "0")); }

void FakeCloudService::GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) {
    calls_.push_back("GetValue " + query.path + " orderBy=" + query.orderByChild + " limitToLast=" + std::to_string(query.limitToLast));
    DataSnapshot snapshot;
    snapshot.ok = readSucceeds;
    if (snapshot.ok) snapshot.rawJson = boardJson;
    else snapshot.error = "read refused";
    Complete([done = std::move(done), snapshot = std::move(snapshot)] {
        if (done) done(snapshot);
    });
}

void FakeCloudService::SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) {
    calls_.push_back("SetRawJsonValue " + path + " " + json);
    TaskResult result;
    result.ok = writeSucceeds;
    if (!result.ok) result.error = "write refused";
    // This check runs even when writeSucceeds is false, and a bad name then replaces the "write
    // refused" result. With 0 the JSON is not looked at.
    if (nameMaxLength > 0) {
        const nlohmann::json record = ParseJsonText(json);
        const bool named = record.is_object() && record.contains("Name") && record["Name"].is_string();
        // The named test must come first, since reading Name as a string needs it present and of
        // that type.
        if (!named || !IsValidRecordName(record["Name"].get<std::string>(), nameMaxLength)) {
            result = {false, NameRefusal(nameMaxLength), {}, nameMaxLength};
        }
    }
    Complete([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace Engine::Cloud
