// The album, headless and without drawing: from the call that opens it to the end of its
// first frame, with 200 artworks completed by the player, all of them new (each with its
// appearance tweens), in a catalogue of 17 by 17 polygon pictures made for the benchmark. A
// fresh runtime and catalogue are made outside the timing for each opening.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/StatisticsManager.h"
#include "screens/Album.h"
#include "tests/screens/AlbumTestSupport.h"
#include "ui/WidgetTemplates.h"

namespace {

constexpr int POLYGON_ROWS = 17;

void BM_AlbumBuild(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<Engine::Harness>();
        QKDesktop::RegisterDesktopJavaSide({});
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        Game* game = core->AddComponent<Game>();
        auto* camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        game->WorldCamera = camera;
        Ui::RegisterWidgetTemplates();
        Album::RegisterScene();
        AlbumTesting::InstallCatalogue(pictures, POLYGON_ROWS);
        harness->Step(2);
        StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(0);
        state.ResumeTiming();

        Album::Open();
        Album* album = nullptr;
        const bool built = harness->StepUntil([&album] {
            album = Engine::GameObject::FindObjectOfType<Album>();
            return album && album->TotalOffset().y > 0.0f;
        }, 30);
        harness->Step();

        state.PauseTiming();
        if (!built || static_cast<int>(album->Artworks().size()) != pictures) {
            state.SkipWithError("the album was not built with every picture");
            break;
        }
        AlbumTesting::RemoveCatalogue();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AlbumBuild)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
