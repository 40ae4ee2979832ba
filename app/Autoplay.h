// The autoplay of `velmora --autoplay`: a player made of code. It watches the running match
// and drags the sphere toward the picture-aligned rotation with synthetic touches injected
// through the engine's input, as a finger would (it never sets the rotation), then waits
// for the completion and the result scene. Once the result shows it writes the screenshot
// it was asked for and ends the run.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

class SphereObject;

namespace Velmora {

// What the autoplay reached; kept by whoever started it, as the run ends by destroying the
// autoplay itself.
struct AutoplayOutcome {
    // A match completed (the sphere reached its target).
    bool completed = false;
    // The result scene of that match showed: the run's goal.
    bool done = false;
};

// The autoplay component; put it on a kept object.
class Autoplay : public Engine::MonoBehaviour {
public:
    // The drag of one frame toward the good angle, in world units of the sphere's gesture,
    // for a sphere turned to `rotation`: a drag (dx, dy) turns the sphere by -dx·k about the
    // world's up and dy·k about its right (k the settings' velocity coefficient). During
    // the tutorial only the stage's own direction moves the sphere: stage 0 sideways, stage
    // 1 up and down, stage 2 along the rising diagonal. Zero once the rotation is within
    // `tolerance` degrees of the nearest half turns.
    static Engine::Vector2 DragToward(const Engine::Quaternion& rotation, float velocityCoefficient, int tutorialStage,
                                      float tolerance);
    // The angle in degrees between `rotation` and the picture-aligned rotation the sphere's
    // snap would take (x and y to the nearest half turn, z kept).
    static float AngleFromTarget(const Engine::Quaternion& rotation);
    // Whether `target` takes a player's drag now: its sphere is collecting, the picture is
    // not complete and the root's input lock is open.
    static bool AcceptsDrags(SphereObject* target);
    // The same for the running match's sphere; false without a match.
    static bool RunningMatchAcceptsDrags();

    // The sphere to play; when unset, the running match's.
    Engine::Ref<SphereObject> sphere;
    // Written when the result shows; empty for none.
    std::string screenshotPath;
    // Quit the run once the result shows (the executable's autoplay).
    bool quitWhenDone = true;
    // Written as the autoplay gets on; shared with the starter.
    std::shared_ptr<AutoplayOutcome> outcome = std::make_shared<AutoplayOutcome>();

    // A match completed (the sphere reached its target) since the autoplay started.
    bool HasCompletedMatch() const { return outcome->completed; }
    // The result scene of a completed match is open: the run's goal.
    bool IsDone() const { return outcome->done; }
    // Touches injected so far (drags are made of them).
    int InjectedTouches() const { return _touches; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTargetAchieved(float completionTime, int swipeCount);
    SphereObject* CurrentSphere();
    // World units of the sphere's gesture per screen pixel, from the camera that shows it.
    float WorldPerPixel(SphereObject& target) const;
    void Drag(SphereObject& target);
    void Lift();
    void CheckResult();

    bool _down = false;
    // The last frame moved the finger; lifting waits for a still frame, so no inertia starts.
    bool _moved = false;
    Engine::Vector2 _position;
    bool _quitRequested = false;
    int _touches = 0;
};

} // namespace Velmora
