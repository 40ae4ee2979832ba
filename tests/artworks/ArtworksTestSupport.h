// A headless engine whose streaming-assets folder is a fresh folder inside the test's data
// folder, with the GUID map forgotten before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "artworks/catalogue/GUIDMapper.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Harness.h"

namespace ArtworksTesting {

class StreamingFixture : public ::testing::Test {
protected:
    StreamingFixture() {
        wasDebug = Engine::Debug::IsDebugBuild();
        Engine::Debug::SetDebugBuild(true);
        streaming = (harness.DataFolder() / "StreamingAssets").string();
        std::filesystem::create_directories(streaming);
        Engine::Application::SetStreamingAssetsPath(streaming);
    }
    ~StreamingFixture() override {
        Engine::Application::SetStreamingAssetsPath({});
        Engine::Debug::SetDebugBuild(wasDebug);
    }

    // Writes `text` to `relative` under the streaming folder (folders made as needed).
    std::string WriteStreaming(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(streaming) / relative;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(Engine::Files::WriteAllText(path.string(), text));
        return path.string();
    }

    Engine::Harness harness;
    std::string streaming;
    bool wasDebug = false;
};

} // namespace ArtworksTesting
