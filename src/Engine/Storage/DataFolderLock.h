#pragma once
// One running copy of the game per data folder: an exclusive advisory lock (flock) on "typebattle.lock" in
// the folder, held for the life of this object. A second copy would otherwise overwrite the first one's save
// and preferences with its own. The lock goes with the process, so a crash never leaves the folder locked.

#include <filesystem>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    // Creates the folder when needed and takes the lock. Throws FatalError saying that the game is already
    // running when another process holds it, or naming the folder when the lock file cannot be made for
    // another reason than the folder not being writable (read-only, permissions): that is Unwritable().
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    // Why the folder cannot be written (empty when it can): the game then runs without saving.
    [[nodiscard]] const std::string& Unwritable() const { return unwritable_; }

private:
    std::filesystem::path file_;
    std::string unwritable_;
    int fd_ = -1;
};

}  // namespace Engine
