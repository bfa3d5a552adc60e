#include "Engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Engine {

namespace {
AtomicWriteStepHook g_stepHook = nullptr;

// Small enough that a large record is written in several steps, which the crash test can stop between.
constexpr std::size_t kChunk = 4096;
// A player file larger than this is not ours; refusing it keeps a hostile file from exhausting memory.
constexpr std::uintmax_t kMaxReadSize = 64u * 1024u * 1024u;

void Step() {
    if (g_stepHook) g_stepHook();
}

std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        Step();
        const std::size_t n = std::min(kChunk, bytes.size() - done);
        const ssize_t written = ::write(fd, bytes.data() + done, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }
}  // namespace

void SetAtomicWriteStepHook(AtomicWriteStepHook hook) { g_stepHook = hook; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    const auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    Step();
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temp = (dir / TemporaryPrefix(path)).string() + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600: player files are private
    if (fd < 0) return fail(Reason("cannot create a temporary file for", path, errno));

    const auto abandon = [&](const char* what) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(Reason(what, path, err));
    };
    if (!WriteAll(fd, bytes)) return abandon("cannot write");
    Step();
    if (::fsync(fd) != 0) return abandon("cannot flush");
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(Reason("cannot close", path, err));
    }
    Step();
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(Reason("cannot replace", path, err));
    }
    Step();
    // The rename itself is made lasting by flushing the directory. The new content is in place either way,
    // so a failure here is not reported as a failed write.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot read " + path.string() + ": " + ec.message());
    if (size > kMaxReadSize) return fail("cannot read " + path.string() + ": the file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path.string());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return fail("cannot read " + path.string() + ": the file changed while it was read");
    return bytes;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            if (error) *error = "cannot move " + path.string() + " aside: " + ec.message();
            return std::nullopt;
        }
        return aside;
    }
    if (error) *error = "cannot move " + path.string() + " aside: no free name";
    return std::nullopt;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = TemporaryPrefix(path);
    // Error-code forms only, the step to the next entry included (a range-for would throw from it): this runs
    // inside a save, and a leftover that cannot be removed now is removed another time.
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code removeError;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace Engine
