#pragma once
// Whole-file reads and crash-safe whole-file writes, shared by the preference store and the save files.
//
// WriteFileAtomically writes a temporary file in the target's own directory (so the final rename never
// crosses file systems), flushes it to disk, renames it over the target and flushes the directory. A crash
// or kill at any moment therefore leaves either the previous content or the new one under the target name,
// never a torn file. A temporary left behind by a crash is harmless and is removed by RemoveStaleTemporaries.
//
// Single writer per target: two processes writing the same file at once is not supported.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `path` with `bytes`. Creates no directories. On failure returns false with a reason in `error`
// (when given); the previous content of `path` is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads the whole file. nullopt when it cannot be opened or read, with the reason in `error` (when given).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Renames a file that could not be used to a new, unused name beside it ("<name>.damaged-<n>"), so that the
// next write does not destroy what the player had. Returns the new path, or nullopt (with `error`) when the
// rename failed.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path, std::string* error = nullptr);

// Removes temporaries of `path` that an interrupted WriteFileAtomically left behind.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Test seam for the crash-safety test: when set, called at every step of WriteFileAtomically (before the
// temporary is created, between chunks of the write, before the flush, before and after the rename). A test
// child process kills itself from here. Not thread-safe; null in the game.
using AtomicWriteStepHook = void (*)();
void SetAtomicWriteStepHook(AtomicWriteStepHook hook);

}  // namespace Engine
