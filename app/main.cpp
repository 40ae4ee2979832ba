// The velmora executable and the composition root of the game. It starts the game the way
// the framework starts on a device, in this order:
//   1. the command line; the engine runtime and its platform services (stored preferences);
//      the desktop's Java side, which answers the game's calls into the phone's Java layer;
//   2. each folder's registration, in rank order: the framework layer's, then the game
//      layer's, through which the framework layer reaches it;
//   3. the drawing device: a window, or headless (drawing offscreen only for a screenshot);
//      with the window the sound goes to the sound device, headless to the null output;
//   4. the persistent background (screen fitting and the theme's shader value), then the
//      core object, made from its template "Prefabs/worldCamera": cameras, `Game`, the
//      app delegate, the fade, the loading picture and the sound manager. One frame after it wakes, `Game` registers
//      and launches (the background sizes its quad to the screen then); the
//      delegate sets 60 frames per second and builds and runs the framework host, which
//      starts `CairnFoundation` and raises its launch (the consent request) and first resume;
//   5. with --autoplay, the autoplay on a kept object of its own: it plays the first match
//      with synthetic drags and ends the run once the result shows;
//   6. the main loop: with a display the desktop loop steps with the measured frame time,
//      paced to the target frame rate; headless it steps at a fixed 1/60 s (with
//      --until-playable, up to the first frame the first match takes a drag, which it reports);
//      then the runtime quits, which saves the preferences.
// One second after the consent answer the app delegate opens the catalogue, the top bar and the
// first match, or, with --photo PATH, the photo import page on that picture; with --autoplay
// as well, the page's puzzle is saved and its match played by the autoplay.
// The start-up road is described in app/AppDelegate.h.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/CoreObject.h"
#include "app/DesktopVideoAnswer.h"
#include "app/PhotoAutoplay.h"
#include "app/AppDelegate.h"
#include "devtools/DevtoolsRegistration.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "platform/desktop/DesktopJavaSide.h"

namespace {

// The size of the offscreen screen: the window's default portrait phone shape.
constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;
// Headless frames without --frames: ten seconds of a plain run; for the autoplay, time for a
// tutorial match and an ordinary one at a player's pace.
constexpr int kHeadlessFrames = 600;
constexpr int kAutoplayFrames = 60 * 180;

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

    // A data folder that cannot hold the saves ends the run before anything is played.
    if (!options.dataDir.empty()) {
        std::string problem;
        if (!Engine::Application::PrepareDataFolder(options.dataDir, problem)) {
            std::fprintf(stderr, "velmora: the data folder '%s' %s\n", options.dataDir.c_str(), problem.c_str());
            return 1;
        }
    }

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = options.dataDir;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::StartPlatformServices(runtime);
    // The desktop answers the game's Java calls as a phone without network SDKs would.
    QKDesktop::DesktopJavaOptions javaSide;
    javaSide.callLog = options.javaLog;
    javaSide.inEea = options.eea;
    javaSide.popupAnswer = options.popupAnswer;
    javaSide.picturesDir = Velmora::PicturesDirFor(options, Engine::Application::PersistentDataPath());
    javaSide.playGamesTestPlayer = options.playGamesTestPlayer;
    // The device's part of a video answer: how the mediation's video ends, or no network.
    Velmora::ApplyVideoAnswer(options.videoAnswer, javaSide);
    QKDesktop::RegisterDesktopJavaSide(javaSide);
    Velmora::RegisterFrameworkLayer();
    Velmora::RegisterGameLayer();
    // --photo opens the photo import page on the picture in place of the first match.
    Velmora::AppDelegate::SetPhotoOnStart(options.photo);
    const bool windowed = ChooseDevice(options);
    // A run without a window opens no links: the engine then only logs them.
    if (!windowed) setenv("VELMORA_HEADLESS", "1", 0);
    Engine::AudioSystem::Instance()->ChooseOutput(windowed);
    Engine::Graphics::Attach(runtime);
    // The app delegate sets the game's rate at launch; the frames before it come at the
    // same 60 a second.
    Engine::Application::SetTargetFrameRate(60);
    Velmora::RegisterCoreTemplate();
    Velmora::InstantiateCore();
    // Development builds: the overlay, the debug panel and the developer menu.
    if (!StartDevtools(DevtoolsStart{options.debugOverlay, options.devMenu, options.testScreen})) {
        std::fprintf(stderr, "velmora: no test screen '%s'\n", options.testScreen.c_str());
        return 2;
    }
    std::shared_ptr<Velmora::AutoplayOutcome> autoplay;
    if (options.autoplay) {
        Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
        Engine::Object::DontDestroyOnLoad(player);
        auto* component = player->AddComponent<Velmora::Autoplay>();
        component->screenshotPath = options.screenshot;
        autoplay = component->outcome;
    }
    const int frames = options.frames > 0 ? options.frames : (options.autoplay ? kAutoplayFrames : kHeadlessFrames);

    int result = 0;
    if (windowed) {
        // Without --frames the window runs until it is closed (or the autoplay is done).
        Engine::Window* window = Engine::Graphics::GetWindow();
        Engine::DesktopLoopOptions loop;
        loop.frames = options.frames > 0 || options.autoplay ? frames : 0;
        Engine::RunDesktopLoop(runtime, *window, loop);
        // A window writes its screenshot at the end of the next frame, before it is shown.
        if (!options.autoplay && !options.screenshot.empty() && !runtime.HasQuit()) {
            Engine::Graphics::CaptureScreenshot(options.screenshot);
            runtime.Step(1.0f / 60.0f);
        }
    } else {
        constexpr float kStep = 1.0f / 60.0f;
        if (options.autoplay && !options.photo.empty()) {
            // The page's worker takes real time: frames are stepped, uncounted, until the
            // match starts; the autoplay plays it from there.
            Velmora::PhotoAutoplay photo(options.photo);
            while (!runtime.HasQuit() && photo.Step() == Velmora::PhotoAutoplay::Stage::Waiting) runtime.Step(kStep);
            if (photo.Current() != Velmora::PhotoAutoplay::Stage::MatchStarted) {
                // A problem of the page is on the error stream already, once.
                if (!photo.FailureLogged())
                    std::fprintf(stderr, "velmora: %s\n", photo.Failure().empty() ? "the photo match did not start" : photo.Failure().c_str());
                result = 1;
            }
        }
        if (options.untilPlayable) {
            // Frames are stepped unpaced until the first match takes a drag.
            int frame = 0;
            bool playable = false;
            while (!playable && frame < frames && !runtime.HasQuit()) {
                runtime.Step(kStep);
                ++frame;
                playable = Velmora::Autoplay::RunningMatchAcceptsDrags();
            }
            if (playable) {
                std::printf("velmora: playable at frame %d, game time %.3f s\n", frame, static_cast<double>(Engine::Time::CurrentTime()));
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "velmora: the first match did not take a drag within %d frames\n", frames);
                result = 1;
            }
        }
        for (int frame = 0; result == 0 && !options.untilPlayable && frame < frames && !runtime.HasQuit(); ++frame) runtime.Step(kStep);
        if (!options.autoplay && !options.screenshot.empty() && !Engine::Graphics::CaptureScreenshot(options.screenshot))
            result = 1;
    }
    if (options.autoplay && result == 0) {
        if (!autoplay->done) {
            std::fprintf(stderr, "velmora: autoplay: %s within %d frames\n",
                         autoplay->completed ? "the result did not show" : "the match did not complete", frames);
            result = 1;
        }
    }
    runtime.Quit();
    Engine::Graphics::SetBackend(nullptr);
    return result;
}
