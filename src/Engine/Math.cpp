/*
 * Builds rotations from an axis, Euler angles or a viewing direction, and turns them back into
 * angles. Degrees come in and go out; radians are used only inside. Rotate, EulerAngles and Angle
 * expect a unit quaternion and do not normalize it.
 */
#include "Engine/Math.h"

#include <algorithm>
#include <numbers>

namespace Engine {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 becomes 270 here. Values within 1e-4 of 360 become 0, which also
// catches a tiny negative that rounds up to 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

// Equals q * v * inverse(q) for a unit q. A 90 degree turn about Up takes (0, 0, 1) to (1, 0, 0).
Vector3 Quaternion::Rotate(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.Length() < 1e-6f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.Length() < 1e-6f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();  // forward parallel to up
    if (r.Length() < 1e-6f) r = Vector3::Right();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // The branches pick a component of at least 0.5 to divide by. Facing (0, 0, -1) gives trace
    // -1, so the m11 branch runs with s = 4 and yields y = 1, w = 0.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order Y * X * Z.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float ex = std::asin(sinX);
    float ey, ez;
    // With pitch at 90 or 270, Y and Z turn about the same axis, so Z is set to 0 and Y carries
    // both: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the fabs; the min below stops rounding from handing
    // acos a value above 1, which gives NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace Engine
