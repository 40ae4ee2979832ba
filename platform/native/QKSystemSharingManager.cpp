#include "platform/native/QKSystemSharingManager.h"

#include "engine/render/JpegEncoder.h"
#include "engine/render/Texture2D.h"

void QKSystemSharingManager::Share(const std::string&, const std::string&, const std::string&) {}

void QKSystemSharingManager::Share(const std::string&, const std::vector<std::uint8_t>&, int, int, const std::string&) {}

void QKSystemSharingManager::Share(const std::string& text, const Engine::Texture2D* imageTexture,
                                   const std::string& url) {
    if (!imageTexture) return;
    const std::vector<std::uint8_t> bytes = Engine::JpegEncoder::Encode(*imageTexture, JPEG_QUALITY);
    Share(text, bytes, imageTexture->Width(), imageTexture->Height(), url);
}
