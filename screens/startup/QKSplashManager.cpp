/*
 * Picks the listed picture size that suits the screen, loads its file and works out the scale at
 * which it covers the screen. GetSplashData runs the whole path: GetBestFitSplashScreen chooses,
 * SplashPath names the file, and the loaded texture is checked against the listed size before it
 * is handed out. The caller then holds the texture and gives it back through UnloadTexture.
 */
#include "screens/startup/QKSplashManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "artworks/textures/TextureManager.h"
#include "common/helpers/CustomDebug.h"
#include "common/helpers/PathUtils.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/RawImage.h"

namespace {

// Equal up to rounding, relative to the larger value, with a tiny absolute floor.
bool Approximately(float a, float b) {
    // For ratios near 1.78 the tolerance is about 0.0000018, so 720 by 1280 matches 1080 by 1920,
    // but 750 by 1334 (1.7787 against 1.7778) does not.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

std::string VectorText(const Engine::Vector2& v) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

} // namespace

QKSplashManager::SplashData QKSplashManager::GetSplashData(bool /*isUseLandscapeOrientation*/) {
    SplashData data;
    // Height goes in as x and width as y. The choice sorts the two sides itself, so the order
    // shows only in the log text.
    const Engine::Vector2 screenSize(static_cast<float>(Engine::Screen::Height()), static_cast<float>(Engine::Screen::Width()));
    const std::optional<SplashInfo> chosen = GetBestFitSplashScreen(screenSize, QKSplashSettings::Instance()->SplashInfos());
    if (!chosen) {
        Engine::Debug::LogError("Loading picture: no picture sizes are listed; showing none");
        return data;
    }
    const std::string path = SplashPath(chosen->width, chosen->height);
    // A placeholder is not null, so a failed load is recognised by its size differing from the
    // listed one.
    Engine::Texture2D* texture = TextureManager::LoadTexture(path, false);
    // The loader answers a missing or unreadable file with a small black placeholder.
    if (!texture || texture->Width() != chosen->width || texture->Height() != chosen->height || chosen->width <= 0 ||
        chosen->height <= 0) {
        Engine::Debug::LogError("Loading picture: " + path + " did not load; showing none");
        // The rejected texture never reaches the caller, so it is destroyed here.
        if (texture) Engine::Object::Destroy(texture);
        return data;
    }
    const float pictureWidth = static_cast<float>(texture->Width());
    const float pictureHeight = static_cast<float>(texture->Height());
    const float screenWidth = static_cast<float>(std::max(1, Engine::Screen::Width()));
    const float screenHeight = static_cast<float>(std::max(1, Engine::Screen::Height()));
    // The smaller of the two side ratios covers the screen. For 1080 by 1920 on 1080 by 2400 the
    // width gives 1.0, which leaves the height at 1920, short of 2400; the height's ratio 0.8 is
    // taken instead and the result is 1350 by 2400.
    float ratio = pictureWidth / screenWidth;
    if (pictureHeight / ratio < screenHeight) ratio = pictureHeight / screenHeight;
    data.texture = texture;
    data.pixelsPerMeter = ratio;
    data.newResolution = Engine::Vector2(pictureWidth / ratio, pictureHeight / ratio);
    return data;
}

std::optional<SplashInfo> QKSplashManager::GetBestFitSplashScreen(const Engine::Vector2& screenSize,
                                                                  std::vector<SplashInfo>& splashInfos) {
    if (splashInfos.empty()) return std::nullopt;
    const float longSide = std::max(screenSize.x, screenSize.y);
    const float shortSide = std::min(screenSize.x, screenSize.y);
    const float aspect = shortSide > 0.0f ? longSide / shortSide : 0.0f;
    // The sort puts the nearest aspect ratio first, which the fallback below relies on. It
    // reorders the caller's list, here the one held by the settings.
    std::sort(splashInfos.begin(), splashInfos.end(), [aspect](const SplashInfo& a, const SplashInfo& b) {
        return CompareAspectRatio(aspect, a) < CompareAspectRatio(aspect, b);
    });
    const SplashInfo* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const SplashInfo& info : splashInfos) {
        if (!Approximately(info.AspectRatio(), aspect)) continue;
        const float infoLong = static_cast<float>(std::max(info.width, info.height));
        const float infoShort = static_cast<float>(std::min(info.width, info.height));
        // The distance adds the differences of both sides: for a 1080 by 1920 screen, 720 by 1280
        // is 640 + 360 = 1000 away.
        const float distance = std::fabs(longSide - infoLong) + std::fabs(shortSide - infoShort);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &info;
        }
    }
    if (!best) best = &splashInfos.front();
    CustomDebug::Log("Loaded splash: " + best->splashName + " : " + VectorText(screenSize));
    return *best;
}

float QKSplashManager::CompareAspectRatio(float screenAspectRatio, const SplashInfo& info) {
    return std::fabs(screenAspectRatio - info.AspectRatio());
}

std::optional<SplashInfo> QKSplashManager::GetBoundaryInfo(bool isGetMin, const std::vector<SplashInfo>& splashInfos) {
    if (splashInfos.empty()) return std::nullopt;
    SplashInfo current = splashInfos.front();
    for (const SplashInfo& info : splashInfos) {
        // Both sides must differ in the same direction. Between 100 by 300 and 200 by 200 neither
        // replaces the other, so the earlier entry stays.
        const bool replaces = isGetMin ? info.height < current.height && info.width < current.width
                                       : info.height > current.height && info.width > current.width;
        if (replaces) current = info;
    }
    return current;
}

std::string QKSplashManager::SplashPath(int width, int height) {
    std::string folder = PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), "Textures");
    folder = PathUtils::AppendPathComponent(folder, "Loader");
    const std::string file = "loader_" + std::to_string(width) + "x" + std::to_string(height);
    return PathUtils::AppendWwwFilePrefix(
        PathUtils::AppendPathExtension(PathUtils::AppendPathComponent(folder, file), PathUtils::PNG_EXTENSION));
}

void QKSplashManager::UnloadTexture(Engine::RawImage* image) {
    if (!image) return;
    auto* texture = dynamic_cast<Engine::Texture2D*>(image->Texture());
    // The image lets go of the texture before it is destroyed, so it is not left pointing at it.
    image->SetTexture(nullptr);
    if (!texture) return;
    TextureManager::UnloadTexture(texture);
    Engine::Object::Destroy(texture);
}
