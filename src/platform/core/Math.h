// Small value types of the engine: vectors, quaternions, colours, rectangles.
// World units are metres; angles in the public API are degrees unless a name says radians.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Two positions closer than this are the same position.
constexpr float kPositionEpsilon = 0.00001f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    // A vector no longer than 1e-12 has no usable direction and gives (0, 0) instead of a division
    // by zero.
    Vec2 normalized() const { float l = length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: cross of the x axis with the y axis gives (0, 0,
    // 1), the other way round (0, 0, -1).
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves from a toward b by at most maxDelta, never past b.
    static Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta) {
        Vec3 d = b - a;
        float l = d.length();
        // Also keeps the division below off a zero length. From (0, 0, 0) toward (3, 4, 0) by 2,
        // the length is 5 and the result (1.2, 1.6, 0); by 5 or more it is b exactly.
        if (l <= maxDelta || l == 0.0f) return b;
        return a + d / l * maxDelta;
    }
    // Same place within kPositionEpsilon.
    static bool same(Vec3 a, Vec3 b) { return (a - b).length() < kPositionEpsilon; }
};

// A rotation, expected at unit length: rotate and conjugate rely on that, and nothing here
// renormalises.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    // a * b turns by b first and then by a, so a parent's rotation goes on the left of its
    // child's.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // Same result as q * v * conjugate(q), with two cross products. For 90 degrees about z (z = w
    // = 0.7071) and v = (1, 0, 0): t = (0, 1.414, 0), t * w adds (0, 1, 0), the last term adds
    // (-1, 0, 0), giving (0, 1, 0).
    Vec3 rotate(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Vec3::cross(q, v) * 2.0f;
        return v + t * w + Vec3::cross(q, t);
    }
    // Euler angles in degrees, applied z then x then y (the usual game-engine order).
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        float cx = std::cos(xDeg * kDeg2Rad * 0.5f), sx = std::sin(xDeg * kDeg2Rad * 0.5f);
        float cy = std::cos(yDeg * kDeg2Rad * 0.5f), sy = std::sin(yDeg * kDeg2Rad * 0.5f);
        float cz = std::cos(zDeg * kDeg2Rad * 0.5f), sz = std::sin(zDeg * kDeg2Rad * 0.5f);
        Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const {
        // Inverse of the y*x*z composition.
        float sinx = 2.0f * (w * x - y * z);
        // Rounding can push the sine just past 1, and asin would then return NaN.
        sinx = std::clamp(sinx, -1.0f, 1.0f);
        // x comes from asin and so lies within 90 degrees of zero; a larger x returns as another
        // triple for the same rotation: euler(120, 0, 0) reads back as (60, 180, 180).
        float ax = std::asin(sinx);
        float ay, az;
        if (std::fabs(sinx) < 0.9999f) {
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        } else {
            // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told
            // apart, so z is set to 0 and y takes the whole turn: euler(90, 0, 30) reads back as
            // about (90, 330, 0).
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            az = 0;
        }
        // fmod keeps the sign, so -30 needs the added 360 to become 330. Values within rounding of
        // 360 become 0, so that a tiny negative angle does not read as a full turn.
        auto wrap = [](float r) { float d = std::fmod(r * kRad2Deg, 360.0f); if (d < 0) d += 360.0f; if (d >= 359.99995f) d = 0; return d; };
        return {wrap(ax), wrap(ay), wrap(az)};
    }
    // Rotation about z in degrees: the only rotation a 2D body has.
    float angleZ() const {
        // Measures where the x axis lands, so the result runs from -180 to 180, unlike
        // eulerAngles: a turn of 270 reads as -90.
        Vec3 r = rotate({1, 0, 0});
        return std::atan2(r.y, r.x) * kRad2Deg;
    }
    static Quat angleAxisZ(float deg) { return {0, 0, std::sin(deg * kDeg2Rad * 0.5f), std::cos(deg * kDeg2Rad * 0.5f)}; }
    // Component by component: q and its negation are the same rotation but do not compare equal.
    constexpr bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Edges count as inside here, while overlaps leaves them out: {0, 0, 1, 1} and {1, 0, 1, 1}
    // both contain (1, 0.5) yet do not overlap.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned bounds by centre and size, as colliders and renderers report them.
struct Bounds {
    Vec3 center;
    Vec3 size;
    constexpr Vec3 min() const { return center - size * 0.5f; }
    constexpr Vec3 max() const { return center + size * 0.5f; }
    constexpr Vec3 extents() const { return size * 0.5f; }
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Plain numbers, with no wrap for angles: 3 toward 10 by 4 gives 7, then 10; 350 toward 10 goes
// down through 180.
inline float moveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta) return b;
    return a + (b > a ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace eng
