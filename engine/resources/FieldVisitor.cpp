/*
 * Lists the fields of the math and curve types, so one description serves both reading and
 * writing. The names are the keys a reader looks up, so renaming one makes it miss the entry in
 * existing files and keep the old value.
 */
#include "engine/resources/FieldVisitor.h"

namespace Engine {

void Describe(FieldVisitor& v, Vector2& value) {
    v("x", value.x);
    v("y", value.y);
}

void Describe(FieldVisitor& v, Vector3& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
}

void Describe(FieldVisitor& v, Vector4& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
    v("w", value.w);
}

void Describe(FieldVisitor& v, Quaternion& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
    v("w", value.w);
}

void Describe(FieldVisitor& v, Color& value) {
    v("r", value.r);
    v("g", value.g);
    v("b", value.b);
    v("a", value.a);
}

void Describe(FieldVisitor& v, Color32& value) {
    v("r", value.r);
    v("g", value.g);
    v("b", value.b);
    v("a", value.a);
}

void Describe(FieldVisitor& v, Rect& value) {
    v("x", value.x);
    v("y", value.y);
    v("width", value.width);
    v("height", value.height);
}

void Describe(FieldVisitor& v, Keyframe& value) {
    v("time", value.time);
    v("value", value.value);
    v("inTangent", value.inTangent);
    v("outTangent", value.outTangent);
}

void Describe(FieldVisitor& v, AnimationCurve& value) {
    // The curve keeps its keys private and sorted, so they travel through a copy.
    std::vector<Keyframe> keys = value.Keys();
    v("keys", keys);
    // Only a reader stores the copy back; a visitor that just looks leaves the curve untouched. If
    // the source had no keys, the copy still holds the curve's own.
    if (v.IsReading()) value.SetKeys(std::move(keys));
}

} // namespace Engine
