/*
 * Keeps board identities in JSON files, either as one pair at the top level or as one pair per
 * address under "boards". Both loaders go through ReadJsonFile and then Identity, so a caller gets
 * a pair whose form has been checked or nullopt. Both savers build the text with IdentityJson and
 * pass it to WriteFileAtomically, which swaps in a whole new file. SaveBoardIdentity reads the old
 * file first, because it has to carry the other addresses over.
 */
#include "Engine/Cloud/CredentialsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonText.h"

namespace Engine::Cloud {

namespace {

// The type test comes first because get_ref throws on a value that is not a string. "0af3" passes;
// "", "0AF3" and a text of 129 digits do not. A 256-bit secret takes 64 digits.
bool IsHexToken(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 128 &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// value() throws on anything but an object, so is_object has to be tested first. A missing member
// becomes null, which IsHexToken refuses.
std::optional<BoardCredentials> Identity(const nlohmann::json& json) {
    if (!json.is_object() || !IsHexToken(json.value("uid", nlohmann::json())) || !IsHexToken(json.value("secret", nlohmann::json())))
        return std::nullopt;
    return BoardCredentials{json["uid"].get<std::string>(), json["secret"].get<std::string>()};
}

nlohmann::json IdentityJson(const BoardCredentials& credentials) {
    return nlohmann::json{{"uid", credentials.uid}, {"secret", credentials.secret}};
}

// The file's JSON; discarded (the reason in `error`) when it cannot be read or is not JSON.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    std::string reason;
    const std::optional<std::string> bytes = ReadWholeFile(file, &reason);
    if (!bytes) {
        if (error) *error = file.string() + ": " + reason;
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json json = ParseJsonText(*bytes);
    if (json.is_discarded() && error) *error = file.string() + ": not a board identity";
    return json;
}

// Declared ahead of the savers; the body stands in the second unnamed namespace below, which is
// the same namespace within one source file.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string* error);

}  // namespace

std::optional<BoardCredentials> LoadCredentials(const std::filesystem::path& file, std::string* error) {
    const nlohmann::json json = ReadJsonFile(file, error);
    if (json.is_discarded()) return std::nullopt;
    // JSON that parses but holds no pair, such as [] or {"uid":"ab"}, is refused here.
    std::optional<BoardCredentials> identity = Identity(json);
    if (!identity && error) *error = file.string() + ": not a board identity";
    return identity;
}

bool SaveCredentials(const std::filesystem::path& file, const BoardCredentials& credentials, std::string* error) {
    return WriteFileAtomically(file, IdentityJson(credentials).dump(), error);
}

std::optional<BoardCredentials> LoadBoardIdentity(const std::filesystem::path& file, std::string_view address, std::string* error) {
    const nlohmann::json json = ReadJsonFile(file, error);
    if (json.is_discarded()) return std::nullopt;
    const std::string key(address);
    // The order matters: operator[] on a const object needs the key to exist, so a contains() goes
    // before each lookup.
    if (!json.is_object() || !json.contains("boards") || !json["boards"].is_object() || !json["boards"].contains(key)) {
        if (error) *error = file.string() + ": no identity for " + key;
        return std::nullopt;
    }
    std::optional<BoardCredentials> identity = Identity(json["boards"][key]);
    if (!identity && error) *error = file.string() + ": not a board identity";
    return identity;
}

bool SaveBoardIdentity(const std::filesystem::path& file, std::string_view address, const BoardCredentials& credentials,
                       std::string* error) {
    // The read error is dropped because a missing file is normal at the first save. Without a
    // "boards" object to extend, the next line starts an empty one; otherwise other members stay.
    nlohmann::json json = ReadJsonFile(file, nullptr);
    if (!json.is_object() || !json.contains("boards") || !json["boards"].is_object()) json = {{"boards", nlohmann::json::object()}};
    json["boards"][std::string(address)] = IdentityJson(credentials);
    return WriteFileAtomically(file, json.dump(), error);
}

namespace {

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
    // In the same folder as the target, since rename cannot move a file across file systems.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const auto fail = [&](const char* what) {
        if (error) *error = file.string() + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    ::unlink(temporary.c_str());
    // O_EXCL fails if the path exists, even as a symbolic link, so a leftover temporary file is
    // unlinked first. O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create");
    ::fchmod(fd, 0600);  // whatever the umask
    std::size_t written = 0;
    // One write may take only part of the bytes: if 60 of 100 are taken, the next call starts at
    // offset 60 with 40 left. An interrupted call wrote nothing and is repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("cannot flush");
    }
    ::close(fd);
    // The rename replaces the old file in one step, so a reader sees the old text or the new one,
    // and a failure before this leaves the old file untouched.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return fail("cannot rename");
    }
    return true;
}

}  // namespace

}  // namespace Engine::Cloud
