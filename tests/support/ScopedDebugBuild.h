// For tests whose expectations depend on the build switch: development builds write the
// framework's development log lines, release builds do not. A test that expects such lines (or
// their absence) sets the switch itself, so it holds in both build configurations.
#pragma once

#include "engine/core/Log.h"

namespace TestSupport {

// Sets Debug::IsDebugBuild for the length of a test and puts the old value back.
class ScopedDebugBuild {
public:
    explicit ScopedDebugBuild(bool debugBuild = true) : _was(Engine::Debug::IsDebugBuild()) {
        Engine::Debug::SetDebugBuild(debugBuild);
    }
    ~ScopedDebugBuild() { Engine::Debug::SetDebugBuild(_was); }
    ScopedDebugBuild(const ScopedDebugBuild&) = delete;
    ScopedDebugBuild& operator=(const ScopedDebugBuild&) = delete;

private:
    bool _was;
};

} // namespace TestSupport
