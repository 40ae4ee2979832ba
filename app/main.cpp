// The velmora executable: parses the command line, makes the engine runtime, loads the
// first scene and runs the main loop. With a display it opens the desktop window and steps
// with the measured frame time, paced to the target frame rate; headless (asked for, or
// without a display that shows anything) it steps at a fixed 1/60 s, drawing offscreen when
// a screenshot is wanted.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "artworks/ArtworksLibrary.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "puzzle/TutorialFinger.h"
#include "screens/Gallery.h"
#include "ui/FloatingText.h"
#include "ui/WidgetTemplates.h"

namespace {

// The size of the offscreen screen: the window's default portrait phone shape.
constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;

// The boot scene's camera: it clears the screen so a first frame shows something defined.
void BuildBootScene(Engine::Scene) {
    Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.11f, 0.13f, 0.18f, 1.0f));
}

// Picks the drawing device; answers whether it is a window.
bool ChooseDevice(Velmora::CommandLine& options) {
    if (!options.headless) {
        if (const std::string problem = Engine::Window::DisplayProblem(); !problem.empty()) {
            std::fprintf(stderr, "velmora: %s; running headless.\n", problem.c_str());
            options.headless = true;
        } else if (auto window = Engine::RenderBackend::CreateWindowed(Engine::WindowOptions{})) {
            Engine::Graphics::SetBackend(std::move(window));
            return true;
        } else {
            std::fprintf(stderr, "velmora: the window could not be opened; running headless.\n");
            options.headless = true;
        }
    }
    if (!options.screenshot.empty()) {
        if (auto offscreen = Engine::RenderBackend::CreateOffscreen(kHeadlessWidth, kHeadlessHeight))
            Engine::Graphics::SetBackend(std::move(offscreen));
        else
            std::fprintf(stderr, "velmora: offscreen drawing is not available; the screenshot will be empty.\n");
    }
    return false;
}

} // namespace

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

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::StartPlatformServices(runtime);
    // The game layer fills in what the framework layer reaches through registrations.
    Ui::RegisterFloatingText();
    Ui::RegisterWidgetTemplates();
    TutorialFinger::RegisterTemplate();
    Gallery::RegisterPreviewGlare();
    ArtworksLibrary::RegisterStateSource();
    const bool windowed = ChooseDevice(options);
    Engine::Graphics::Attach(runtime);
    // The start-up sets the game's own rate once it runs; until then frames come at 60 a second.
    Engine::Application::SetTargetFrameRate(60);
    Engine::SceneManager::RegisterScene("Boot", BuildBootScene);
    Engine::SceneManager::LoadScene("Boot");

    int result = 0;
    if (windowed) {
        // Without --frames the window runs until it is closed.
        Engine::Window* window = Engine::Graphics::GetWindow();
        Engine::DesktopLoopOptions loop;
        loop.frames = options.frames;
        Engine::RunDesktopLoop(runtime, *window, loop);
        // A window writes its screenshot at the end of the next frame, before it is shown.
        if (!options.screenshot.empty() && !runtime.HasQuit()) {
            Engine::Graphics::CaptureScreenshot(options.screenshot);
            runtime.Step(1.0f / 60.0f);
        }
    } else {
        const int frames = options.frames > 0 ? options.frames : 600;
        constexpr float kStep = 1.0f / 60.0f;
        for (int frame = 0; frame < frames && !runtime.HasQuit(); ++frame) runtime.Step(kStep);
        if (!options.screenshot.empty() && !Engine::Graphics::CaptureScreenshot(options.screenshot)) result = 1;
    }
    runtime.Quit();
    Engine::Graphics::SetBackend(nullptr);
    return result;
}
