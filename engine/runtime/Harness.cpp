/*
 * Builds a runtime on a clock that moves only when stepped or advanced by hand, and gives it a
 * data folder and the platform services. The constructor settles the folder first, because the
 * runtime's options carry it, and the destructor undoes the work in reverse: runtime, preferences,
 * then folder.
 */
#include "engine/runtime/Harness.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/PlatformServices.h"

namespace Engine {

namespace {
std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path once it
    // succeeds.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    return pattern;
}
} // namespace

Harness::Harness(HarnessOptions options) {
    if (options.dataFolder.empty()) {
        _dataFolder = MakeTemporaryFolder();
        _ownsDataFolder = true;
    } else {
        _dataFolder = options.dataFolder;
        std::filesystem::create_directories(_dataFolder);
    }
    RuntimeOptions runtimeOptions;
    runtimeOptions.realtimeSource = [this] { return _realtime; };
    runtimeOptions.dataFolder = _dataFolder;
    _runtime = std::make_unique<Runtime>(std::move(runtimeOptions));
    StartPlatformServices(*_runtime);
}

Harness::~Harness() {
    _runtime.reset();
    PlayerPrefs::Close();
    if (_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

void Harness::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        // Real time moves first, so the frame already reads its own end time.
        _realtime += delta;
        _runtime->Step(delta);
    }
}

bool Harness::StepUntil(const std::function<bool()>& predicate, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(1, delta);
    }
    // One last check covers the final frame; with `maxFrames` 0 it is the only one.
    return predicate();
}

} // namespace Engine
