// One video frame as the recorder takes it: a 512x512 render texture read back into the RGB
// capture texture, and its rows flipped top-down into the frame bytes Java takes.
// Goal: at most 2 ms per frame on the offscreen GL device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "framework/media/NativeVideoRecorder.h"

namespace {

constexpr int SIZE = 512;

void BM_VideoFrameCapture(benchmark::State& state) {
    auto harness = std::make_unique<Engine::Harness>();
    auto device = Engine::RenderBackend::CreateOffscreen(SIZE, SIZE);
    if (!device) {
        state.SkipWithError("no offscreen GL device");
        return;
    }
    Engine::Graphics::SetBackend(std::move(device));
    {
        Engine::RenderTexture target(SIZE, SIZE, 0);
        Engine::Texture2D capture(SIZE, SIZE, Engine::TextureFormat::RGB24, false);
        const Engine::Rect rect(0.0f, 0.0f, static_cast<float>(SIZE), static_cast<float>(SIZE));
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(SIZE) * SIZE * 3);
        Engine::RenderTexture::SetActive(&target);
        for (auto _ : state) {
            Engine::Graphics::ReadPixels(capture, rect, 0, 0);
            Cairn::Media::NativeVideoRecorder_Android::FlipRgbRows(capture.GetRawTextureData(), SIZE, SIZE, frame);
            benchmark::DoNotOptimize(frame.data());
            benchmark::ClobberMemory();
        }
        Engine::RenderTexture::SetActive(nullptr);
    }
    harness.reset();
    Engine::Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_VideoFrameCapture)->Unit(benchmark::kMillisecond);

} // namespace
