#pragma once
// Easing curves: how a tween's progress over its duration maps to progress along its path.
//
// Every curve maps 0 to 0 and 1 to 1. Back curves overshoot past 1 (and below 0 for the in half) on the
// way; the tween still ends on its exact end value. `Default` is not a curve: it stands for the tween
// runner's default easing (TweenRunner::SetDefaultEasing), resolved when the tween is created.

#include <optional>
#include <string_view>

namespace Engine {

enum class Easing {
    Default,    // the runner's default (OutQuad unless changed)
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,    // overshoots the end a little, then settles
    OutBounce,  // lands, bounces three times, settles
};

// The eased progress for `t` in [0, 1] (clamped). `Default` reads as Linear here: resolve it first.
[[nodiscard]] float Ease(Easing easing, float t);

// Names as written in data files ("Linear", "OutQuad", ...). FromName answers nothing for an unknown name.
[[nodiscard]] std::string_view EasingName(Easing easing);
[[nodiscard]] std::optional<Easing> EasingFromName(std::string_view name);

}  // namespace Engine
