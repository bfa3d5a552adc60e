#pragma once
// Reading the count texts of the typing modes ("KeyDashMode.Count", "ModeObstacle.Count"): a decimal integer,
// nothing else. A count text that is not one is a fault of the localization table.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class LocalizationTable;
}

namespace Assets::Scripts::Managers {

// The decimal integer that `text` holds (surrounding blanks allowed), or nothing.
[[nodiscard]] std::optional<int> ParseCountText(std::string_view text);
// The count text of `key` in the current language, parsed; throws FatalError naming the key when the table
// lacks it or it is not a decimal integer.
[[nodiscard]] int ReadCountText(Engine::LocalizationTable& table, std::string_view key);

}  // namespace Assets::Scripts::Managers
