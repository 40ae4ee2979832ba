// The top bar, headless: one whole frame of the engine while 20 gems fly into the gems
// button and its label counts to a new total (a new flight and a new count start whenever
// the last have ended, outside the timing).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "ui/WidgetTemplates.h"

namespace {

constexpr int GEMS = 20;

void BM_TopBarGemsFrame(benchmark::State& state) {
    Engine::Harness harness;
    QKDesktop::RegisterDesktopJavaSide({});
    Engine::GameObject* core = Engine::GameObject::Create("Core");
    core->AddComponent<Engine::StandardInput>();
    Game* game = core->AddComponent<Game>();
    auto* camera = core->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    game->WorldCamera = camera;
    Ui::RegisterWidgetTemplates();
    UniversalScreen::RegisterScene();
    harness.Step(2);
    UniversalScreen::Show();
    if (!harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30)) {
        state.SkipWithError("the top bar did not load");
        return;
    }
    StatisticsManager* statistics = StatisticsManager::Instance();
    bool counting = false;
    UniversalScreen::OnGemsIncreaseAnimationEnd().Add([&counting] { counting = false; });
    int total = 100;
    for (auto _ : state) {
        if (UniversalScreen::ActiveFlyingGems().empty() || !counting) {
            state.PauseTiming();
            if (UniversalScreen::ActiveFlyingGems().empty())
                UniversalScreen::SpawnGems(GEMS, Engine::Vector3(0.0f, -2.0f, 0.0f), {}, {});
            if (!counting) {
                total = total >= 900 ? 100 : total + 40;
                counting = true;
                statistics->SetGemsCount(total);
            }
            state.ResumeTiming();
        }
        harness.Step();
    }
}
BENCHMARK(BM_TopBarGemsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
