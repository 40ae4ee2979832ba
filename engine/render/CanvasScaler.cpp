/*
 * Turns the screen size into a canvas scale factor by the chosen mode and stores it, with the
 * reference pixels per unit, on the canvas.
 */
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Canvas.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    switch (_mode) {
    case Engine::ScaleMode::ConstantPixelSize: return _scaleFactor;
    case Engine::ScaleMode::ConstantPhysicalSize: return Screen::Dpi() / 96.0f;
    case Engine::ScaleMode::ScaleWithScreenSize: break;
    }
    // Keeps zero or negative sizes out of the ratios and logarithms below.
    if (_reference.x <= 0 || _reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float widthRatio = screenWidth / _reference.x, heightRatio = screenHeight / _reference.y;
    switch (_match) {
    case Engine::ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
    case Engine::ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
    case Engine::ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // With ratios 2 and 0.5 and a match of 0.5 the logs 1 and -1 blend to 0, giving a scale of 1;
    // a plain average would give 1.25.
    const float logWidth = std::log2(widthRatio), logHeight = std::log2(heightRatio);
    return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(_matchWidthOrHeight)));
}

void CanvasScaler::Apply(Canvas& canvas, float screenWidth, float screenHeight) const {
    canvas.SetScaleFactor(ComputeScaleFactor(screenWidth, screenHeight));
    canvas.SetReferencePixelsPerUnit(_referencePixelsPerUnit);
}

} // namespace Engine
