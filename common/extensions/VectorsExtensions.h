// VectorsExtensions: copies of 2-D and 3-D vectors with one component replaced, translated
// copies, and a tolerant component-wise comparison. Every member returns a new vector.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Value helpers over the engine's vectors; arguments are never changed.
namespace VectorsExtensions {

// The default tolerance of CompareTo.
inline constexpr float EPSILON = 0.00001f;

Engine::Vector3 Translate(const Engine::Vector3& vector, float dx, float dy, float dz);
Engine::Vector3 Translate(const Engine::Vector3& vector, const Engine::Vector3& delta);
// Moves x and y only; z stays.
Engine::Vector3 Translate(const Engine::Vector3& vector, const Engine::Vector2& delta);
Engine::Vector2 Translate(const Engine::Vector2& vector, float dx, float dy);
Engine::Vector2 Translate(const Engine::Vector2& vector, const Engine::Vector2& delta);
// Lifts a 2-D vector into 3-D: (x + dx, y + dy, dz).
Engine::Vector3 Translate(const Engine::Vector2& vector, float dx, float dy, float dz);

Engine::Vector3 SetX(const Engine::Vector3& vector, float x);
Engine::Vector3 SetY(const Engine::Vector3& vector, float y);
Engine::Vector3 SetZ(const Engine::Vector3& vector, float z);
Engine::Vector2 SetX(const Engine::Vector2& vector, float x);
Engine::Vector2 SetY(const Engine::Vector2& vector, float y);

// True when every component differs by strictly less than `epsilon`; a NaN component
// never compares equal.
bool CompareTo(const Engine::Vector3& a, const Engine::Vector3& b, float epsilon = EPSILON);
bool CompareTo(const Engine::Vector2& a, const Engine::Vector2& b, float epsilon = EPSILON);

} // namespace VectorsExtensions
