#pragma once
// Input announcements of a typing mode.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class InputEvent : int {
    OnInputRejected = -1,
    OnInputAccepted = 0,
    OnInputSystemOpened = 1,
    OnInputSystemClosed = 2,
    OnSequenceCompleted = 3,
    OnInputAllowed = 4,
};

}  // namespace Assets::Scripts::Enum
