// The result screen's square screenshot through the offscreen GL device (EGL on Mesa): the
// finished picture, a 17 by 17 grid of coloured tiles standing in for its polygons, filmed
// by the screenshot camera into the 1080 by 1080 render texture (24-bit depth, 4x
// anti-aliasing), read back into the texture and encoded as PNG. The three steps are
// reported apart as counters (milliseconds per screenshot); the goal for the whole is 150 ms
// or less with LP_NUM_THREADS=1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "screens/Screenshoter.h"
#include "ui/WidgetSprites.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TILES = 17;
constexpr float PICTURE_SIDE = 900.0f;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void BM_ResultScreenshot(benchmark::State& state) {
    auto harness = std::make_unique<Engine::Harness>();
    auto device = Engine::RenderBackend::CreateOffscreen(1080, 1920);
    if (!device) {
        state.SkipWithError("no offscreen GL device");
        return;
    }
    Engine::Graphics::SetBackend(std::move(device));

    const float tile = PICTURE_SIDE / TILES;
    for (int row = 0; row < TILES; ++row)
        for (int column = 0; column < TILES; ++column) {
            Engine::GameObject* piece = Engine::GameObject::Create("Tile");
            piece->GetTransform()->SetPosition(Engine::Vector3((static_cast<float>(column) - TILES / 2) * tile,
                                                               (static_cast<float>(row) - TILES / 2) * tile, 1500.0f));
            auto* sprite = piece->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite(Ui::WidgetSprite("frame"));
            sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
            sprite->SetSize(Engine::Vector2(tile, tile));
            sprite->SetColor(Engine::Color(static_cast<float>(row) / TILES, static_cast<float>(column) / TILES, 0.6f, 1.0f));
        }
    Engine::GameObject* shooterObject = Engine::GameObject::CreateUI("Screenshoter");
    static_cast<Engine::RectTransform*>(shooterObject->GetTransform())->SetSizeDelta(Engine::Vector2(1000.0f, 1000.0f));
    auto* camera = shooterObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(3000.0f);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
    camera->SetEnabled(false);
    auto* shooter = shooterObject->AddComponent<Screenshoter>();
    shooter->_camera = camera;
    harness->Step(2);
    // The first screenshot makes the render texture and the texture.
    Engine::Texture2D* texture = shooter->Take();
    Engine::RenderTexture* target = shooter->RenderTex();
    if (!texture || !target) {
        state.SkipWithError("the screenshot was not taken");
        return;
    }
    const Engine::Rect square(0.0f, 0.0f, static_cast<float>(target->Width()), static_cast<float>(target->Height()));

    double render = 0.0, readBack = 0.0, encode = 0.0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The steps of Screenshoter::Take, timed apart: reading one pixel waits for the
        // device to finish drawing.
        const Clock::time_point start = Clock::now();
        camera->SetEnabled(true);
        Engine::RenderTexture* previous = Engine::RenderTexture::Active();
        Engine::RenderTexture::SetActive(target);
        camera->Render();
        Engine::RenderTexture::SetActive(target);
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(target);
        Engine::Graphics::Backend().ReadPixels(0, 0, 1, 1, &pixel);
        benchmark::DoNotOptimize(pixel);
        const Clock::time_point drawn = Clock::now();
        Engine::RenderTexture::SetActive(target);
        Engine::Graphics::ReadPixels(*texture, square, 0, 0);
        texture->Apply();
        Engine::RenderTexture::SetActive(previous);
        camera->SetEnabled(false);
        const Clock::time_point read = Clock::now();
        const std::vector<std::uint8_t> png = texture->EncodeToPNG();
        const Clock::time_point encoded = Clock::now();
        benchmark::DoNotOptimize(png.data());
        bytes = png.size();
        render += Milliseconds(drawn - start);
        readBack += Milliseconds(read - drawn);
        encode += Milliseconds(encoded - read);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["render_ms"] = render / n;
    state.counters["readback_ms"] = readBack / n;
    state.counters["encode_ms"] = encode / n;
    state.counters["png_bytes"] = static_cast<double>(bytes);
    harness.reset();
    Engine::Graphics::SetBackend(nullptr);
}

BENCHMARK(BM_ResultScreenshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
