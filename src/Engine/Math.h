/*
 * Provides value types for 2D and 3D vectors and for rotations, with arithmetic that returns new
 * values. Vectors start at zero and rotations at identity. Rotations are combined with * and
 * applied to a vector with the same operator. The raw constructor and the product do not
 * normalize, so keeping quaternions at unit length is up to the caller. The == operators compare
 * floats exactly, so computed results are better compared by Distance or Angle.
 */
#pragma once
// Small vector and rotation maths for the scene. The world is left-handed: +X right, +Y up, +Z forward.
// Angles given to the API are in degrees; Euler angles apply Z, then X, then Y.

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Division by zero is not guarded and gives infinities or NaN, so callers test the length
    // first.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing.
    // Callers can then detect a missing direction by its length, as LookRotation does.
    [[nodiscard]] Vector3 Normalized() const {
        const float l = Length();
        return l > 1e-6f ? *this / l : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign: Cross(Up,
    // Forward) is Right. Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // t is not clamped: between 0 and 10, t = 1.5 gives 15.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // This is the conjugate, which equals the inverse only at unit length.
    [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Vector3 EulerAngles() const;  // degrees, each in [0, 360)

    // The right-hand rotation applies first: (a * b) * v equals a * (b * v) for unit quaternions,
    // up to rounding. Swapping the factors generally gives another rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    [[nodiscard]] Vector3 Rotate(Vector3 v) const;
    Vector3 operator*(Vector3 v) const { return Rotate(v); }
    constexpr bool operator==(const Quaternion&) const = default;
    // The angle between two rotations in degrees.
    static float Angle(Quaternion a, Quaternion b);
};

}  // namespace Engine
