#pragma once
// The board identity of this installation (user identifier and secret), kept in the data folder in a file
// only its owner can read (mode 0600, set when the file is created, before anything is written to it). The
// secret is never logged; errors name the file only.

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Cloud/BoardStore.h"

namespace Engine::Cloud {

// The stored identity; nullopt when the file is missing or damaged (the reason in `error`, without content).
[[nodiscard]] std::optional<BoardCredentials> LoadCredentials(const std::filesystem::path& file, std::string* error = nullptr);
// Writes the identity atomically (a 0600 temporary file beside it, flushed, renamed over the old one).
bool SaveCredentials(const std::filesystem::path& file, const BoardCredentials& credentials, std::string* error = nullptr);

}  // namespace Engine::Cloud
