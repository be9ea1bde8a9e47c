/*
 * Small float value types for points, directions, colours, rectangles and 2D transforms. Matrix2D
 * carries vectors from one space to another: Apply for a point, ApplyVector for a direction,
 * Inverse for the way back. Every operation returns a new value and leaves its operands alone, so
 * there is no shared state and no order of calls to keep.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    // t is not clamped: between x 10 and x 20, t 0.5 gives 15 and t 1.5 runs on to 25.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Colour with float channels in 0..1, as the game's design data gives them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, alpha included, so White leaves the other colour unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner in y-up space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the edge shared by two rectangles is in both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform (column vectors): [a c tx; b d ty].
struct Matrix2D {
    // Brace initialisers follow this order: first column, second column, then the translation.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    static Matrix2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn counter-clockwise in y-up space: 90 degrees takes (1, 0) to about (0,
    // 1).
    static Matrix2D RotateDegrees(float degrees) {
        float r = degrees * 3.14159265358979323846f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The right-hand transform acts first: Translate({10, 0}) * Scale({2, 2}) takes (3, 0) to (6,
    // 0), then to (16, 0).
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Matrix2D Inverse() const {
        float det = Determinant();
        // A transform that flattens the plane has no inverse and yields the identity; callers that
        // must tell the two apart test Determinant first.
        if (det == 0) return {};
        float inv = 1.f / det;
        Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // The translation is undone in the inverted axes. With scale 2 and tx 10, m.a is 0.5 and
        // m.tx is -5, so 16 maps back to 3.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

} // namespace engine
