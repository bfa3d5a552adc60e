/*
 * Passes each call to one owned BoardStore and rethrows its BoardStoreError as a BackendError with
 * the same message, so callers handle one error type whichever back end runs. Other exceptions
 * pass through unchanged.
 */
#include "Board/SqliteBackend.h"

namespace Board {

using Engine::Cloud::BoardStore;
using Engine::Cloud::BoardStoreError;

// The store is made inside the try block so that a failed open is translated too. A throw here
// means no object exists, so the methods can use store_ without a null check.
SqliteBackend::SqliteBackend(const std::filesystem::path& file, BoardRules rules) {
    try {
        store_ = std::make_unique<BoardStore>(file, rules);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

BoardCredentials SqliteBackend::SignIn() {
    try {
        return store_->SignIn();
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

bool SqliteBackend::Authenticate(std::string_view uid, std::string_view secret) {
    try {
        return store_->Authenticate(uid, secret);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

BoardWriteResult SqliteBackend::Write(std::string_view uid, std::string_view secret, std::string_view body) {
    try {
        return store_->Write(uid, secret, body);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

std::string SqliteBackend::ReadLastJson(int count) {
    try {
        return store_->ReadLastJson(count);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

// `errors` goes to the store as given, null included.
int SqliteBackend::ImportRecords(std::string_view json, std::vector<std::string>* errors) {
    try {
        return store_->ImportRecords(json, errors);
    } catch (const BoardStoreError& e) {
        throw BackendError(e.what());
    }
}

}  // namespace Board
