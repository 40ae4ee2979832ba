// Wrap-around arithmetic and text form of Point2.
#include "common/helpers/Point2.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Format.h"

namespace {

// Two's-complement wrap-around without signed overflow.
int Wrap(std::uint32_t value) { return static_cast<int>(value); }

// Unsigned arithmetic is defined modulo 2^32, so the largest int plus 1 becomes the smallest int,
// where a signed sum would be undefined behaviour.
int WrapAdd(int a, int b) { return Wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int WrapSub(int a, int b) { return Wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
int WrapMul(int a, int b) { return Wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

// The caller must rule out b == 0. Truncation is toward zero, so -7 / 2 gives -3.
int TruncDiv(int a, int b) {
    // This quotient is one above the largest int and undefined in C++; its wrapped value is a
    // itself.
    if (a == std::numeric_limits<int>::min() && b == -1) return a;
    return a / b;
}

} // namespace

// Equal points hash alike, but so do many others: (1, 2) and (2, 1) both give 3.
int Point2::GetHashCode() const { return WrapAdd(x, y); }

std::string Point2::ToString() const { return Engine::Format("({0}, {1})", x, y); }

Point2 operator+(const Point2& a, const Point2& b) { return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)}; }
Point2 operator-(const Point2& a, const Point2& b) { return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)}; }
Point2 operator*(const Point2& a, int b) { return {WrapMul(a.x, b), WrapMul(a.y, b)}; }

Point2 operator/(const Point2& a, int b) {
    // Checked before either coordinate is divided, because an integer division by zero is
    // undefined rather than an exception.
    if (b == 0) throw std::domain_error("Point2: division by zero");
    return {TruncDiv(a.x, b), TruncDiv(a.y, b)};
}
