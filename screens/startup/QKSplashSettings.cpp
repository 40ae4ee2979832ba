/*
 * Holds the list of picture sizes and exposes its fields by name to a visitor.
 */
#include "screens/startup/QKSplashSettings.h"

#include <algorithm>

float SplashInfo::AspectRatio() const {
    // Orientation does not matter: 1080 by 1920 and 1920 by 1080 both give 1.78.
    const int shorter = std::min(width, height);
    if (shorter <= 0) return 0.0f;
    return static_cast<float>(std::max(width, height)) / static_cast<float>(shorter);
}

void SplashInfo::Describe(Engine::FieldVisitor& v) {
    v("splashName", splashName);
    v("width", width);
    v("height", height);
}

void QKSplashSettings::Describe(Engine::FieldVisitor& v) {
    v("splashNames", splashNames);
    v("additionalScreens", additionalScreens);
    v("splashInfos", splashInfos);
}
