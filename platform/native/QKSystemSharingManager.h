// The plugin set's own system share sheet for a text with a picture and a link. This platform
// shares nothing through it (the game shares through Cairn::Sharing); a texture is still
// turned into the JPEG file the share sheet would take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

// Static; main thread only.
class QKSystemSharingManager {
public:
    // The JPEG quality of a shared texture.
    static constexpr int JPEG_QUALITY = 100;

    QKSystemSharingManager() = delete;

    // Nothing on this platform.
    static void Share(const std::string& text, const std::string& imagePath, const std::string& url);
    static void Share(const std::string& text, const std::vector<std::uint8_t>& imageBytes, int widthImage,
                      int heightImage, const std::string& url);
    // Encodes the texture as JPEG at JPEG_QUALITY and reads its size; nothing is shared. A
    // null texture does nothing.
    static void Share(const std::string& text, const Engine::Texture2D* imageTexture, const std::string& url);
};
