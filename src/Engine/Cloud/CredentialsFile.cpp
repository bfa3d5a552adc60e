#include "Engine/Cloud/CredentialsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonText.h"

#include "Engine/Storage/AtomicFile.h"

namespace Engine::Cloud {

namespace {

bool IsHexToken(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 128 &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::optional<BoardCredentials> LoadCredentials(const std::filesystem::path& file, std::string* error) {
    std::string reason;
    const std::optional<std::string> bytes = ReadWholeFile(file, &reason);
    if (!bytes) {
        if (error) *error = file.string() + ": " + reason;
        return std::nullopt;
    }
    const nlohmann::json json = ParseJsonText(*bytes);
    if (json.is_discarded() || !json.is_object() || !IsHexToken(json.value("uid", nlohmann::json())) ||
        !IsHexToken(json.value("secret", nlohmann::json()))) {
        if (error) *error = file.string() + ": not a board identity";
        return std::nullopt;
    }
    return BoardCredentials{json["uid"].get<std::string>(), json["secret"].get<std::string>()};
}

bool SaveCredentials(const std::filesystem::path& file, const BoardCredentials& credentials, std::string* error) {
    const std::string bytes = nlohmann::json{{"uid", credentials.uid}, {"secret", credentials.secret}}.dump();
    const std::filesystem::path temporary = file.string() + ".tmp";
    const auto fail = [&](const char* what) {
        if (error) *error = file.string() + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create");
    ::fchmod(fd, 0600);  // whatever the umask
    std::size_t written = 0;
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
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("cannot flush");
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return fail("cannot rename");
    }
    return true;
}

}  // namespace Engine::Cloud
