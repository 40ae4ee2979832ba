// Scales a screen-space canvas so a layout made for a reference resolution fits the screen.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

// How the scale is chosen; the numbers are the original engine's.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
// How width and height are weighed in ScaleWithScreenSize.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the scale factor of the canvas on its object.
class CanvasScaler : public Behaviour {
public:
    Engine::ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(Engine::ScaleMode mode) { _mode = mode; }
    const Vector2& ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(const Vector2& resolution) { _reference = resolution; }
    Engine::ScreenMatchMode ScreenMatchMode() const { return _match; }
    void SetScreenMatchMode(Engine::ScreenMatchMode mode) { _match = mode; }
    // 0 matches the width, 1 the height, values between blend on a log scale.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = value; }
    // The factor of ConstantPixelSize.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu; }

    // The canvas scale for a screen of that size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Gives the canvas on this object its scale and reference pixels per unit.
    void Apply(Canvas& canvas, float screenWidth, float screenHeight) const;

private:
    Engine::ScaleMode _mode = Engine::ScaleMode::ConstantPixelSize;
    Vector2 _reference{800, 600};
    Engine::ScreenMatchMode _match = Engine::ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
};

} // namespace Engine
