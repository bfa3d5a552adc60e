#pragma once
// The board in one SQLite file (WAL): the game's own board store, shared with the embedded board, behind the
// service's back-end interface.

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "Board/BoardBackend.h"
#include "Engine/Cloud/BoardStore.h"

namespace Board {

class SqliteBackend final : public BoardBackend {
public:
    // Throws BackendError when the file cannot be opened or is not a board.
    explicit SqliteBackend(const std::filesystem::path& file, BoardRules rules = {});

    [[nodiscard]] const BoardRules& rules() const override { return store_->rules(); }
    [[nodiscard]] BoardCredentials SignIn() override;
    [[nodiscard]] bool Authenticate(std::string_view uid, std::string_view secret) override;
    BoardWriteResult Write(std::string_view uid, std::string_view secret, std::string_view body) override;
    [[nodiscard]] std::string ReadLastJson(int count) override;
    [[nodiscard]] std::vector<BoardRecord> ReadLast(int count) override;
    bool RemoveRecord(std::string_view uid) override;
    bool Ban(std::string_view uid) override;
    int ImportRecords(std::string_view json, std::vector<std::string>* errors) override;

private:
    std::unique_ptr<Engine::Cloud::BoardStore> store_;
    // The read answer built last, given again while the store's version stays the same: readers of an
    // unchanged board cost one small query instead of the hundred rows and their JSON.
    struct CachedRead {
        int count = 0;  // 0: nothing cached
        std::pair<long long, unsigned long long> version;
        std::string json;
    };
    std::mutex cacheMutex_;
    CachedRead cache_;
};

}  // namespace Board
