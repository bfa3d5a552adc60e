/*
 * Turns linear progress into eased progress with closed formulas, and converts curves to and from
 * their names. Ease clamps its input first, so each formula only has to hold from 0 to 1. Both
 * name lookups scan the same table, which keeps reading and writing in agreement.
 */
#include "Engine/Tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each but the last reaching 1 where the next begins; the first
// does so at t = 1/2.75 because n is d squared. The later ones have their lowest points at 0.75,
// 0.9375 and 0.984375. For t = 0.5 the second applies and gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A new curve needs a row here and a larger count; without one, EasingName answers "Default" for
// it.
constexpr std::array<std::pair<Easing, std::string_view>, 13> kNames{{
    {Easing::Default, "Default"},
    {Easing::Linear, "Linear"},
    {Easing::InQuad, "InQuad"},
    {Easing::OutQuad, "OutQuad"},
    {Easing::InOutQuad, "InOutQuad"},
    {Easing::InCubic, "InCubic"},
    {Easing::OutCubic, "OutCubic"},
    {Easing::InOutCubic, "InOutCubic"},
    {Easing::InSine, "InSine"},
    {Easing::OutSine, "OutSine"},
    {Easing::InOutSine, "InOutSine"},
    {Easing::OutBack, "OutBack"},
    {Easing::OutBounce, "OutBounce"},
}};
}  // namespace

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Default:
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return t * (2 - t);
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Easing::InCubic: return t * t * t;
        case Easing::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Easing::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Easing::InSine: return 1 - std::cos(t * kPi / 2);
        case Easing::OutSine: return std::sin(t * kPi / 2);
        case Easing::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        case Easing::OutBack: {
            constexpr float s = 1.70158f;
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end.
            return 1 + u * u * ((s + 1) * u + s);
        }
        case Easing::OutBounce: return OutBounce(t);
    }
    return t;
}

std::string_view EasingName(Easing easing) {
    for (const auto& [e, name] : kNames)
        if (e == easing) return name;
    return "Default";
}

std::optional<Easing> EasingFromName(std::string_view name) {
    // The match is exact, including case.
    for (const auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace Engine
