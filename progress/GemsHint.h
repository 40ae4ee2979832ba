// The gems bubble the gallery shows to tell the player about gems: it slides in while its
// back widens and its text grows and fades in, stays a while, then closes and slides off to
// the right, and calls back when it has gone.
#pragma once

#include <climits>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SpriteRenderer;
} // namespace Engine
class Localized;
class TextLabel;

namespace Korrimond {

// The bubble component, made from the template "Prefabs/Gallery/GemsHint".
class GemsHint : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/GemsHint";
    // The back's widths closed and open.
    static constexpr float W_MIN = 106.0f;
    static constexpr float W_MAX = 820.0f;
    // The values of State().
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_SHOWING = 1;
    static constexpr int STATE_STAYING = INT_MAX;
    static constexpr int STATE_HIDING = -1;

    // Registers the template in the current runtime. Called at start-up.
    static void RegisterTemplate();

    // Editor values: the sliced back whose width animates, the text and its localiser, and
    // where the bubble slides to when it shows.
    Engine::Ref<Engine::SpriteRenderer> _back;
    Engine::Ref<TextLabel> _textLabel;
    Engine::Ref<Localized> _localiser;
    Engine::Vector2 _moveBy{880.0f, 0.0f};

    // Gives the text the key's text, then shows the bubble for `stayFor` seconds; `callback`
    // runs when it has hidden again. A new call while it stays or hides starts over from
    // where it is.
    void Show(const std::string& key, float stayFor, std::function<void()> callback);
    // Starts the half-second opening from the current position.
    void AnimateIn();
    // Starts the half-second closing from the current position.
    void AnimateOut();

    int State() const { return _state; }
    float Animation() const { return _animation; }
    float StayFor() const { return _stayFor; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetWidth(float width);
    void SetText(float scaleX, float alpha);

    Engine::Ref<Engine::RectTransform> _transform;
    int _state = STATE_IDLE;
    float _animation = 0.0f;
    float _stayFor = 0.0f;
    std::function<void()> _callback;
    Engine::Vector2 _startedPos;
};

} // namespace Korrimond
