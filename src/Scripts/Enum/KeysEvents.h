#pragma once
// Requests to the chest-key service.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class KeysEvents : int {
    OnKeyChecked = 0,
    OnKeysRestored = 1,
    OnKeyUsed = 2,
    OnKeysCleared = 3,
    OnKeyRequired = 4,
};

}  // namespace Assets::Scripts::Enum
