/*
 * Keeps curves in a flat list with one entry per path and property, and writes their values at a
 * given time to the transforms they name. The clip holds no playback time and does not wrap the
 * one it is given; Animation and SkeletonAnimation do that before they call SampleAnimation.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

AnimationClip::AnimationClip(std::string name) { SetName(std::move(name)); }

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
    // Replacing in place keeps the pair of path and property unique, so no two curves of a clip
    // compete for one axis.
    for (Binding& binding : _bindings) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    _bindings.push_back({path, property, std::move(curve)});
}

float AnimationClip::Length() const {
    float length = 0.0f;
    for (const Binding& binding : _bindings)
        if (binding.curve.Length() > 0) length = std::max(length, binding.curve[binding.curve.Length() - 1].time);
    return length;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // Curves of one object are applied together, so an Euler axis is written once per
    // object and the other axes keep their values.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const std::string& path = _bindings[i].path;
        bool seen = false;
        // A path is handled in full at its first binding and skipped at later ones. With the paths
        // "", "arm", "", the first round applies bindings 0 and 2, and the third does nothing.
        for (std::size_t j = 0; j < i && !seen; ++j) seen = _bindings[j].path == path;
        if (seen) continue;
        // The path is looked up on each call, so nothing cached goes stale when descendants are
        // added, renamed or destroyed.
        Transform* target = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
        if (!target) continue;
        Vector3 position = target->LocalPosition();
        Vector3 scale = target->LocalScale();
        Vector3 euler = target->LocalEulerAngles();
        // These flags limit the writes to what a curve drove: a clip that just moves an object
        // leaves its scale and rotation to other code.
        bool moved = false, scaled = false, turned = false;
        // Earlier bindings have other paths, so the search can begin at i.
        for (std::size_t j = i; j < _bindings.size(); ++j) {
            const Binding& binding = _bindings[j];
            if (binding.path != path) continue;
            const float value = binding.curve.Evaluate(time);
            switch (binding.property) {
            case AnimatedProperty::LocalPositionX: position.x = value; moved = true; break;
            case AnimatedProperty::LocalPositionY: position.y = value; moved = true; break;
            case AnimatedProperty::LocalPositionZ: position.z = value; moved = true; break;
            case AnimatedProperty::LocalScaleX: scale.x = value; scaled = true; break;
            case AnimatedProperty::LocalScaleY: scale.y = value; scaled = true; break;
            case AnimatedProperty::LocalScaleZ: scale.z = value; scaled = true; break;
            case AnimatedProperty::LocalEulerAnglesX: euler.x = value; turned = true; break;
            case AnimatedProperty::LocalEulerAnglesY: euler.y = value; turned = true; break;
            case AnimatedProperty::LocalEulerAnglesZ: euler.z = value; turned = true; break;
            }
        }
        if (moved) target->SetLocalPosition(position);
        if (scaled) target->SetLocalScale(scale);
        if (turned) target->SetLocalEulerAngles(euler);
    }
}

} // namespace Engine
