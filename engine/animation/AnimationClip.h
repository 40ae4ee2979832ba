// A clip of keyframed property curves for the clip animation component: each curve drives
// one transform value (a local position, scale or Euler-angle axis) of the animated object
// or of a descendant named by a path.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

class GameObject;

// What a clip does once its time passes its length.
enum class WrapMode : int {
    Default = 0,      // as Once
    Once = 1,         // plays to the end, then stops and rewinds
    Loop = 2,         // starts over
    PingPong = 4,     // runs back and forth
    ClampForever = 8, // holds the last pose and keeps playing
};

// The transform value a curve drives.
enum class AnimatedProperty : int {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerAnglesX, LocalEulerAnglesY, LocalEulerAnglesZ,
};

// Named curves over time.
class AnimationClip : public Object {
public:
    // One curve and what it drives; `path` is "" for the animated object itself, else a
    // path of child names separated by '/'.
    struct Binding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = {});

    // Sets the curve of `property` at `path`, replacing one already bound there.
    void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    void ClearCurves() { _bindings.clear(); }
    const std::vector<Binding>& Bindings() const { return _bindings; }

    // The time of the last key of any curve; 0 without keys.
    float Length() const;
    WrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }

    // Applies every curve at `time` to `root` and the descendants the paths name; a path
    // that names no object is passed over. Values the clip does not drive stay as they are.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::vector<Binding> _bindings;
    WrapMode _wrapMode = WrapMode::Default;
};

} // namespace Engine
