// The velmora executable: parses the command line, makes the engine runtime, loads the
// first scene and runs the main loop (headless for now, at a fixed 1/60 s step).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

int main(int argc, char** argv) {
    Velmora::CommandLine options;
    std::string error;
    if (!Velmora::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), Velmora::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Velmora::Usage(), stdout);
        return 0;
    }
    if (!options.headless) {
        std::fprintf(stderr, "velmora: this build has no desktop window yet; running headless.\n");
        options.headless = true;
    }
    int frames = options.frames > 0 ? options.frames : 600;

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::StartPlatformServices(runtime);
    Engine::SceneManager::RegisterScene("Boot", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Boot");

    constexpr float kStep = 1.0f / 60.0f;
    for (int frame = 0; frame < frames && !runtime.HasQuit(); ++frame) runtime.Step(kStep);
    runtime.Quit();
    return 0;
}
