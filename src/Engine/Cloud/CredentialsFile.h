#pragma once
// The board identity of this installation (user identifier and secret), kept in the data folder in a file
// only its owner can read (mode 0600, set when the file is created, before anything is written to it). The
// secret is never logged; errors name the file only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Cloud/BoardStore.h"

namespace Engine::Cloud {

// The stored identity; nullopt when the file is missing or damaged (the reason in `error`, without content).
[[nodiscard]] std::optional<BoardCredentials> LoadCredentials(const std::filesystem::path& file, std::string* error = nullptr);
// Writes the identity atomically (a 0600 temporary file beside it, flushed, renamed over the old one).
bool SaveCredentials(const std::filesystem::path& file, const BoardCredentials& credentials, std::string* error = nullptr);

// The identity on one board address, from a file that keeps one per address ({"boards": {"<address>":
// {"uid", "secret"}}}): an identity belongs to the board that made it and is never shown to another. nullopt
// when the file or the address's entry is missing or damaged.
[[nodiscard]] std::optional<BoardCredentials> LoadBoardIdentity(const std::filesystem::path& file, std::string_view address,
                                                                std::string* error = nullptr);
// Keeps `credentials` as the identity on `address`, the other addresses' entries as they were (atomically, 0600).
bool SaveBoardIdentity(const std::filesystem::path& file, std::string_view address, const BoardCredentials& credentials,
                       std::string* error = nullptr);

}  // namespace Engine::Cloud
