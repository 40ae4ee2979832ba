// A headless engine for tests and headless runs: a runtime with a stepped clock and a
// temporary data folder, frames stepped with a chosen delta, and the platform's pause,
// focus and quit notifications injected by hand. Tears down cleanly on destruction.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace Engine {

// Settings of a headless harness.
struct HarnessOptions {
    // Empty: a fresh temporary folder removed on destruction.
    std::filesystem::path dataFolder;
};

// Owns one runtime for the length of a test.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& GetRuntime() { return *_runtime; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    void RegisterScene(const std::string& name, SceneManager::Builder builder) {
        SceneManager::RegisterScene(name, std::move(builder));
    }
    Template* RegisterTemplate(const std::string& path, Template::Builder builder, bool rectTransform = false) {
        return Template::Register(path, std::move(builder), rectTransform);
    }

    // Runs `frames` frames of `delta` seconds each; real time advances by the same step.
    void Step(int frames = 1, float delta = 1.0f / 60.0f);
    // Runs frames until the predicate holds or `maxFrames` ran; true when it holds.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600, float delta = 1.0f / 60.0f);

    void Pause() { _runtime->SetApplicationPaused(true); }
    void Resume() { _runtime->SetApplicationPaused(false); }
    void Focus(bool focused) { _runtime->SetApplicationFocused(focused); }
    void Quit() { _runtime->Quit(); }

    // Seconds of real time on the stepped clock.
    double Realtime() const { return _realtime; }
    void AdvanceRealtime(double seconds) { _realtime += seconds; }

private:
    double _realtime = 0;
    std::filesystem::path _dataFolder;
    bool _ownsDataFolder = false;
    std::unique_ptr<Runtime> _runtime;
};

} // namespace Engine
