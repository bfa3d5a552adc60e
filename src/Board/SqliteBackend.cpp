/*
 * Adapts the game's board store to the service's back-end interface. Calls pass through one
 * wrapper that turns a store error into a BackendError with the same text, so callers handle one
 * error type. Most calls only forward; the JSON read also keeps its latest answer, keyed by row
 * count and store version, under a mutex.
 */
#include "Board/SqliteBackend.h"

namespace Board {

using Engine::Cloud::BoardStore;
using Engine::Cloud::BoardStoreError;

SqliteBackend::SqliteBackend(const std::filesystem::path& file, BoardRules rules) {
    try {
        store_ = std::make_unique<BoardStore>(file, rules);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

namespace {

// The store's errors as the back end's.
template <class F>
auto Translated(F&& call) {
    // Another exception type passes through unchanged.
    try {
        return call();
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

}  // namespace

BoardCredentials SqliteBackend::SignIn() {
    return Translated([&] { return store_->SignIn(); });
}

bool SqliteBackend::Authenticate(std::string_view uid, std::string_view secret) {
    return Translated([&] { return store_->Authenticate(uid, secret); });
}

BoardWriteResult SqliteBackend::Write(std::string_view uid, std::string_view secret, std::string_view body) {
    return Translated([&] { return store_->Write(uid, secret, body); });
}

std::string SqliteBackend::ReadLastJson(int count) {
    return Translated([&] {
        // The version is taken before the read: a change in between makes the next read build its answer anew.
        const auto version = store_->Version();
        {
            // The lock ends before the store is read, so a slow read does not hold up cache hits.
            // Two readers that miss together both build the answer, and the later one to finish
            // fills the cache.
            std::lock_guard lock(cacheMutex_);
            if (cache_.count == count && cache_.version == version) return cache_.json;
        }
        std::string json = store_->ReadLastJson(count);
        std::lock_guard lock(cacheMutex_);
        // One answer is kept: reads alternating between counts 10 and 100 miss each time.
        cache_ = {count, version, json};
        return json;
    });
}

std::vector<BoardRecord> SqliteBackend::ReadLast(int count) {
    return Translated([&] { return store_->ReadLast(count); });
}

bool SqliteBackend::RemoveRecord(std::string_view uid) {
    return Translated([&] { return store_->RemoveRecord(uid); });
}

bool SqliteBackend::Ban(std::string_view uid) {
    return Translated([&] { return store_->Ban(uid); });
}

int SqliteBackend::ImportRecords(std::string_view json, std::vector<std::string>* errors) {
    return Translated([&] { return store_->ImportRecords(json, errors); });
}

}  // namespace Board
