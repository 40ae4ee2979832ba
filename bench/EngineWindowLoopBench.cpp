// The desktop loop in a real window: frames drawn in two seconds and the share of a core the
// process used meanwhile, idle on one clear colour. Without vsync (as under a virtual X
// server) the loop must hold the target frame rate instead of drawing as fast as it can.
// Skipped without a display that shows windows.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Arg: the target frame rate (-1: unpaced).
void BM_WindowFrames(benchmark::State& state) {
    if (const std::string problem = Window::DisplayProblem(); !problem.empty()) {
        state.SkipWithError(("no window can be shown: " + problem).c_str());
        return;
    }
    Runtime runtime;
    auto device = RenderBackend::CreateWindowed(WindowOptions{});
    if (!device) {
        state.SkipWithError("the window could not be opened");
        return;
    }
    Graphics::SetBackend(std::move(device));
    Graphics::Attach(runtime);
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.11f, 0.13f, 0.18f, 1.0f));
    Application::SetTargetFrameRate(static_cast<int>(state.range(0)));

    int frames = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        DesktopLoopOptions options;
        options.seconds = 2.0;
        frames = RunDesktopLoop(runtime, *Graphics::GetWindow(), options);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        cpu = ProcessCpuSeconds() - cpuBefore;
    }
    state.counters["frames_in_2s"] = frames;
    state.counters["core_share"] = wall > 0 ? cpu / wall : 0;
    state.counters["vsync"] = Graphics::GetWindow()->Vsync() ? 1 : 0;
    runtime.Quit();
    Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_WindowFrames)->Arg(60)->Arg(-1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
