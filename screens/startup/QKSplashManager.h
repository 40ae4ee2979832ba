// The choice of the loading picture: among the sizes listed in QKSplashSettings, the one that
// fits the screen best, loaded from "Textures/Loader/loader_{W}x{H}.png" under the read-only
// data folder, with the scale at which it covers the whole screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "screens/startup/QKSplashSettings.h"

namespace Engine {
class RawImage;
}

// Static operations only; main thread.
class QKSplashManager {
public:
    QKSplashManager() = delete;

    // A chosen and loaded picture.
    struct SplashData {
        // The picture; null when the list was empty or the picture could not be loaded.
        Engine::Ref<Engine::Texture2D> texture;
        // Always false.
        bool needRotate = false;
        // Picture pixels per screen pixel at the covering scale.
        float pixelsPerMeter = 1.0f;
        // The picture's size in screen pixels at that scale.
        Engine::Vector2 newResolution;
    };

    // The best fit for the current screen among QKSplashSettings' sizes, loaded without
    // mipmaps. An empty list or a picture that does not load (missing file, unreadable, or
    // of another size than its name says) gives no texture and logs an error in every build.
    // `isUseLandscapeOrientation` takes no part in the choice.
    static SplashData GetSplashData(bool isUseLandscapeOrientation);

    // The entry that fits a screen of `screenSize` (either order of sides) best: among those
    // whose aspect ratio equals the screen's (approximately), the nearest in size, the earlier
    // one on a tie; when none matches, the nearest aspect ratio. Sorts `splashInfos` in place by
    // aspect-ratio difference. None for an empty list. In a development build logs
    // "Loaded splash: <name> : (<a>, <b>)".
    static std::optional<SplashInfo> GetBestFitSplashScreen(const Engine::Vector2& screenSize,
                                                            std::vector<SplashInfo>& splashInfos);
    // |screen aspect ratio - the entry's aspect ratio|.
    static float CompareAspectRatio(float screenAspectRatio, const SplashInfo& info);
    // The smallest entry when `isGetMin` (an entry replaces the current one when both of its
    // sides are smaller), else the largest (both larger); none for an empty list.
    static std::optional<SplashInfo> GetBoundaryInfo(bool isGetMin, const std::vector<SplashInfo>& splashInfos);
    // The picture file of that size: "file://" + data folder + "/Textures/Loader/loader_WxH.png"
    // ("file://" not doubled).
    static std::string SplashPath(int width, int height);
    // Clears the image and unloads the texture it showed (TextureManager::UnloadTexture), then
    // destroys that texture; a null image or one without texture is left alone.
    static void UnloadTexture(Engine::RawImage* image);
};
