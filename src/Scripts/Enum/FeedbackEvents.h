#pragma once
// Requests for a feedback effect.
// Data files and saves depend on these numbers: never renumber a value.

namespace Assets::Scripts::Enum {

enum class FeedbackEvents : int {
    OnFeedbackRequired = 0,
};

}  // namespace Assets::Scripts::Enum
