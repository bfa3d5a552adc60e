/*
 * Resolves the data folder from the executable's path by probing the disk for one file, with error
 * codes so that a failed lookup falls through instead of throwing.
 */
#include "App/AssetsLocation.h"

#include <system_error>

namespace App {

// Works on the path text alone: /opt/bin/typebattle gives /opt/share/typebattle, whether or not it
// exists.
std::filesystem::path InstalledAssetsDir(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "share" / "typebattle";
}

std::filesystem::path FindAssetsDir(const std::filesystem::path& executable, const std::filesystem::path& sourceTreeDir) {
    std::error_code ec;
    if (!executable.empty()) {
        const std::filesystem::path installed = InstalledAssetsDir(executable);
        if (std::filesystem::is_regular_file(installed / "settings.json", ec)) return installed;
    }
    return sourceTreeDir;
}

std::filesystem::path CurrentExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace App
