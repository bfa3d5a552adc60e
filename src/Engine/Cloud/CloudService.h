#pragma once
// The cloud service: a dependency check, anonymous sign-in, analytics events and a small realtime database
// (references by child path, ordering by a child, the last N entries, raw JSON read and write).
//
// Every operation completes later: its continuation is posted to the MainThreadQueue given at construction
// and runs when the scene drains the queue at the start of a frame, never inside the call that started it.
// A continuation posted before its service was destroyed is dropped. No request is cancelled; a read and a
// write may be under way at the same time.
//
// Implementations: EmbeddedCloudService (an in-process board on a SQLite file, the default),
// HttpCloudService (a board service over HTTP), FakeCloudService (tests).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/TaskQueue.h"

namespace Engine::Cloud {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

struct CloudUser {
    std::string UserId;
};

// What a finished operation reports. `error` is for the log: it never holds a secret.
struct TaskResult {
    bool ok = false;
    std::string error;
    std::string newUserId;  // set when the service had to sign in afresh to do it: the user is now this one
    int nameMaxLength = 0;  // set when the board refused the record's name: it takes names of 1 to this many letters
};
struct SignInResult {
    bool ok = false;
    std::string error;
    CloudUser user;
};
// A read: the value at the query as raw JSON ("null" when nothing is stored there).
struct DataSnapshot {
    bool ok = false;
    std::string error;
    std::string rawJson;
};

// What a read asks for. `path` is '/'-separated without leading or trailing '/'.
struct QuerySpec {
    std::string path;
    std::string orderByChild;  // empty: by key
    int limitToLast = 0;       // 0: no limit
};

class ICloudService;

class DatabaseQuery {
public:
    DatabaseQuery(ICloudService* service, QuerySpec spec) : service_(service), spec_(std::move(spec)) {}
    [[nodiscard]] DatabaseQuery OrderByChild(std::string child) const;
    [[nodiscard]] DatabaseQuery LimitToLast(int count) const;
    void GetValueAsync(std::function<void(const DataSnapshot&)> done) const;
    [[nodiscard]] const QuerySpec& spec() const { return spec_; }

private:
    ICloudService* service_;
    QuerySpec spec_;
};

// A location in the database; cheap to copy. The root has an empty path.
class DatabaseReference {
public:
    DatabaseReference() = default;
    DatabaseReference(ICloudService* service, std::string path) : service_(service), path_(std::move(path)) {}
    // The location `path` below this one ("a/b" goes two levels down; empty segments are dropped).
    [[nodiscard]] DatabaseReference Child(std::string_view path) const;
    [[nodiscard]] DatabaseQuery OrderByChild(std::string child) const;
    void GetValueAsync(std::function<void(const DataSnapshot&)> done) const;
    // Replaces the value here with `json`.
    void SetRawJsonValueAsync(std::string json, std::function<void(const TaskResult&)> done) const;
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] bool IsValid() const { return service_ != nullptr; }

private:
    ICloudService* service_ = nullptr;
    std::string path_;
};

class ICloudService {
public:
    virtual ~ICloudService() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Signs in as this installation's anonymous user (made at the first sign-in and kept).
    virtual void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) = 0;
    // An analytics event by name; fire and forget.
    virtual void LogEvent(std::string_view name) = 0;
    // The database's local cache of values between runs.
    virtual void SetPersistenceEnabled(bool enabled) = 0;
    [[nodiscard]] DatabaseReference RootReference() { return DatabaseReference(this, {}); }

    // What the references call.
    virtual void GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) = 0;
    virtual void SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) = 0;

    // False once the database has refused this installation for good (a fresh identity refused too): to the
    // player it is then as good as not reachable. Main thread.
    [[nodiscard]] virtual bool Reachable() const { return true; }
};

// Main-thread delivery shared by the implementations.
class CloudServiceBase : public ICloudService {
public:
    // `mainThread` is not owned and outlives the service.
    explicit CloudServiceBase(MainThreadQueue& mainThread) : mainThread_(&mainThread) {}

protected:
    // Posts `continuation` to the main thread; dropped if this service is gone by then. Any thread.
    void Deliver(std::function<void()> continuation) {
        mainThread_->Post([alive = std::weak_ptr<bool>(alive_), continuation = std::move(continuation)] {
            if (alive.lock() && continuation) continuation();
        });
    }

private:
    MainThreadQueue* mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // shared only with posted continuations
};

// The database location of the board and the query the game reads it with, for the services that map
// locations onto a board.
inline constexpr std::string_view kBoardCollection = "typeSpeedLeaderBoardUsers";
inline constexpr std::string_view kBoardOrderChild = "TypeSpeed";

}  // namespace Engine::Cloud
