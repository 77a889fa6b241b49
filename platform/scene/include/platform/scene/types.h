#pragma once
// Value types shared by the whole scene database.
#include <array>
#include <cstdint>

namespace plat::scene {

// Every segment, geometry, include and style has a key. Keys are handed out
// in increasing order, never 0 and never reused while their database lives.
using Key = std::int64_t;
inline constexpr Key kNoKey = -1;

// A point or vector in single precision, as the kit stores geometry.
struct Point {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py, float pz) : x(px), y(py), z(pz) {}
    void Set(float px, float py, float pz) { x = px, y = py, z = pz; }

    friend constexpr bool operator==(const Point&, const Point&) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Point operator*(Point a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Point operator*(float s, Point a) { return a * s; }
};
using Vector = Point;

// A 4x4 transform stored row by row. Points are row vectors (p' = p * M), so
// the translation lies in elements 12, 13 and 14.
using Matrix = std::array<float, 16>;

inline constexpr Matrix kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A colour with channels from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// An axis-aligned box; empty until the first point is added.
struct Box {
    Point min{1, 1, 1};
    Point max{-1, -1, -1};

    bool IsEmpty() const { return min.x > max.x; }
    void Add(const Point& p);
    void Add(const Box& other);
};

}  // namespace plat::scene
