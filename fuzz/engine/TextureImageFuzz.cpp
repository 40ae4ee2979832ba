// Fuzz target for picture loading (PNG through libpng, JPEG through libjpeg-turbo): any
// bytes either become a texture of the decoded size or are refused with the texture left
// as it was, without a crash, and never beyond the pixel limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    // Small enough that the fuzzer's memory limit is never the one that speaks.
    Engine::Texture2D::SetMaxPixels(4096ull * 4096ull);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Texture2D texture(2, 3);
    const bool loaded = texture.LoadImage(std::span<const std::uint8_t>(data, size));
    if (!loaded && (texture.Width() != 2 || texture.Height() != 3)) std::abort();
    if (loaded) {
        const std::uint64_t pixels = static_cast<std::uint64_t>(texture.Width()) * static_cast<std::uint64_t>(texture.Height());
        if (pixels == 0 || pixels > Engine::Texture2D::MaxPixels()) std::abort();
        (void)texture.GetPixel(texture.Width() - 1, texture.Height() - 1);
    }
    return 0;
}
