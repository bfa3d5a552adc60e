#include "Engine/Storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Engine/Log.h"
#include "Engine/Storage/UserPaths.h"

namespace Engine {

namespace {
// A folder the game may not write (a read-only disk, permissions): the game runs without saving then.
bool IsUnwritable(int err) { return err == EROFS || err == EACCES || err == EPERM; }
}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) : file_(dataDir / "typebattle.lock") {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        std::filesystem::create_directories(dataDir, ec);
        if (ec && IsUnwritable(ec.value())) {
            unwritable_ = "cannot create the folder " + dataDir.string() + ": " + ec.message();
            return;
        }
    }
    std::string error;
    if (!EnsureDirectory(dataDir, &error)) throw FatalError("the data folder cannot be used: " + error);
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0 && IsUnwritable(errno)) {
        unwritable_ = "cannot open the lock file " + file_.string() + ": " + std::strerror(errno);
        // A lock file left by an earlier run can still be read and locked: another copy is still told apart.
        fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
    }
    if (fd_ < 0) throw FatalError("cannot open the lock file " + file_.string() + ": " + std::strerror(errno));
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK)
            throw FatalError("the game is already running (its data folder " + dataDir.string() + " is in use)");
        throw FatalError("cannot lock " + file_.string() + ": " + std::strerror(err));
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace Engine
