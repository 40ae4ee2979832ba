// The match screen with 2,500 pieces, headless: loading a match (from Gameplay::Switch to the
// first frame on which the player may drag: the new scene has loaded, its sphere is arriving
// and touch input is on), with its longest frame beside the total, and one whole frame of the
// engine while the player drags the sphere through the engine's input. A frame's work is the
// main thread's CPU time over the frame: on a busy machine the wall time of a frame also holds
// the time the system gave other processes, which is shown beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "puzzle/TutorialFinger.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/WidgetTemplates.h"

namespace {

// A square artwork of side x side quad polygons centred on the origin, laid out as the
// artwork meshes are: four vertices per polygon, normals (id, 0, 0).
Engine::Mesh* QuadArtwork(int side) {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    const float half = static_cast<float>(side) * 0.5f;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const int k = row * side + column;
            const float x = static_cast<float>(column) - half, y = static_cast<float>(row) - half;
            vertices.insert(vertices.end(), {{x, y, 0}, {x + 1, y, 0}, {x, y + 1, 0}, {x + 1, y + 1, 0}});
            for (int i : {0, 2, 1, 2, 3, 1}) triangles.push_back(4 * k + i);
            const Engine::Color color(static_cast<float>(column) / static_cast<float>(side), static_cast<float>(row) / static_cast<float>(side), 0.5f, 1.0f);
            for (int i = 0; i < 4; ++i) {
                normals.emplace_back(static_cast<float>(k + 1), 0.0f, 0.0f);
                colors.push_back(color);
            }
        }
    Engine::Mesh* mesh = Engine::Mesh::Create("BenchArtwork");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    return mesh;
}

// A started app with a launched core and the match scene, past the tutorial.
struct MatchApp {
    Engine::Harness harness;
    Game* game = nullptr;
    std::unique_ptr<ArtworkData> artwork;

    explicit MatchApp(int pieces) {
        Cairn::CairnFoundation::CreateHost();
        Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance();
        foundation->RunStage2();
        foundation->RunStage3();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        CreateGameSoundManager(core->GetTransform());
        Ui::RegisterWidgetTemplates();
        TutorialFinger::RegisterTemplate();
        Gameplay::RegisterScene();
        CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, 10);
        harness.Step(2);
        artwork = std::make_unique<ArtworkData>("Bench", QuadArtwork(static_cast<int>(std::lround(std::sqrt(pieces)))));
    }

    // The running match reads its artwork as the run quits, so the run ends first.
    ~MatchApp() { harness.Quit(); }
    MatchApp(const MatchApp&) = delete;
    MatchApp& operator=(const MatchApp&) = delete;

    std::shared_ptr<GameplayData> Record() {
        auto record = std::make_shared<GameplayData>();
        record->ArtworkData = artwork.get();
        record->ArtworkStateData = ArtworkStateData::Create(artwork->Name(), artwork->Mesh());
        return record;
    }

    // The time a load took: Switch itself, then each frame up to the first interactive one.
    struct LoadTimes {
        double switchMs = 0;
        // The main thread's CPU time in the frame with the most of it.
        double longestFrameMs = 0;
        // The longest frame by the clock.
        double longestFrameWallMs = 0;
        int frames = 0;
    };

    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    }

    bool Interactive(const Gameplay* previous) const {
        Gameplay* current = Gameplay::Current();
        return current && current != previous && current->IsGameStarted() && game->ActiveTouch() &&
               current->SphereObject()->CurrentSphereState() >= SphereState::Arriving;
    }

    // Switches to a new match and steps until its first interactive frame, timing Switch and
    // every frame on its own.
    Gameplay* Load(LoadTimes* times = nullptr) {
        using Clock = std::chrono::steady_clock;
        const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        // Held through a handle: once it is gone the new screen may take its address.
        const Engine::Ref<Gameplay> previous(Gameplay::Current());
        LoadTimes local;
        Clock::time_point start = Clock::now();
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), Record());
        local.switchMs = ms(Clock::now() - start);
        while (local.frames < 600 && !Interactive(previous.Get())) {
            start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            harness.Step();
            local.longestFrameMs = std::max(local.longestFrameMs, ThreadCpuMs() - cpuStart);
            local.longestFrameWallMs = std::max(local.longestFrameWallMs, ms(Clock::now() - start));
            ++local.frames;
        }
        if (times) *times = local;
        return Gameplay::Current();
    }
};

void BM_MatchLoad(benchmark::State& state) {
    MatchApp app(static_cast<int>(state.range(0)));
    // The first match of a run also reads the fonts and makes the shared assets; the loads
    // measured are those of a running game.
    app.Load();
    double longest = 0, longestWall = 0, switchMs = 0;
    int frames = 0;
    for (auto _ : state) {
        MatchApp::LoadTimes times;
        Gameplay* screen = app.Load(&times);
        if (!screen || screen->SphereObject()->Count() != state.range(0)) {
            state.SkipWithError("the match did not load its pieces");
            break;
        }
        longest = std::max(longest, times.longestFrameMs);
        longestWall = std::max(longestWall, times.longestFrameWallMs);
        switchMs = std::max(switchMs, times.switchMs);
        frames = std::max(frames, times.frames);
    }
    // The worst of the iterations: the most work in a single frame of a load (the goal is one
    // frame period, 16.7 ms) and the longest frame by the clock, Switch's own time and the
    // frames up to the first drag.
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_wall_ms"] = longestWall;
    state.counters["switch_ms"] = switchMs;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MatchLoad)->Arg(2500)->Unit(benchmark::kMillisecond);

void BM_MatchFrameDragging(benchmark::State& state) {
    MatchApp app(static_cast<int>(state.range(0)));
    Gameplay* screen = app.Load();
    if (!screen || !app.harness.StepUntil([&] { return screen->SphereObject()->CurrentSphereState() == SphereState::Collecting; }, 900)) {
        state.SkipWithError("the sphere did not arrive");
        return;
    }
    // A finger down on the sphere, then small moves back and forth, one per frame.
    const Engine::Vector2 centre(540.0f, 960.0f);
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, centre);
    app.harness.Step();
    bool forth = true;
    for (auto _ : state) {
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Moved, centre + Engine::Vector2(forth ? 6.0f : -6.0f, forth ? 3.0f : -3.0f));
        forth = !forth;
        app.harness.Step();
    }
    if (screen->SphereObject()->SwipeCount() == 0) state.SkipWithError("the drag never reached the sphere");
}
BENCHMARK(BM_MatchFrameDragging)->Arg(2500)->Unit(benchmark::kMicrosecond);

} // namespace
