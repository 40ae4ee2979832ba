// Point2: a point of two ints with wrap-around arithmetic, used where grid positions
// must not pick up float rounding.
#pragma once

#include <string>
#include <type_traits>

// An integer point; arithmetic wraps around at 32 bits instead of overflowing.
struct Point2 {
    int x = 0;
    int y = 0;

    constexpr Point2() = default;
    constexpr Point2(int x_, int y_) : x(x_), y(y_) {}

    // True only for a Point2 with the same coordinates; any other type is never equal.
    template <class T>
    bool Equals(const T& obj) const {
        if constexpr (std::is_same_v<T, Point2>) {
            return obj.x == x && obj.y == y;
        } else {
            return false;
        }
    }

    // x + y, wrapping around.
    int GetHashCode() const;
    // "(x, y)".
    std::string ToString() const;
};

Point2 operator+(const Point2& a, const Point2& b);
Point2 operator-(const Point2& a, const Point2& b);
Point2 operator*(const Point2& a, int b);
// Integer division truncating toward zero. Throws std::domain_error for b == 0; the
// one quotient that does not fit (the smallest int over -1) wraps around.
Point2 operator/(const Point2& a, int b);
constexpr bool operator==(const Point2& a, const Point2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Point2& a, const Point2& b) { return !(a == b); }
