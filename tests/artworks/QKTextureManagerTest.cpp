// The native texture loader stub: it knows no image and loads none, and passes the Java
// side's answers to the callbacks it was started with until it is stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "artworks/textures/QKTextureManager.h"
#include "engine/runtime/Harness.h"

namespace {

using Loader = QKTextureManager::QKTextureLoader;
using Answer = std::pair<std::intptr_t, std::intptr_t>;

TEST(QKTextureManagerTest, TextureLoader_PassesAnswersToItsCallbacksUntilDeinit) {
    Engine::Harness harness;
    Loader loader;
    std::vector<Answer> loads, fails;
    Loader::OnTextureLoad(1, 2);
    loader.Init([&loads](std::intptr_t id, std::intptr_t pointer) { loads.emplace_back(id, pointer); },
                [&fails](std::intptr_t id, std::intptr_t pointer) { fails.emplace_back(id, pointer); });
    Loader::OnTextureLoad(3, 40);
    Loader::OnTextureFail(5, 60);
    EXPECT_EQ(loads, std::vector<Answer>{Answer(3, 40)}) << "an answer before Init goes nowhere";
    EXPECT_EQ(fails, std::vector<Answer>{Answer(5, 60)});

    loader.Deinit();
    Loader::OnTextureLoad(7, 80);
    Loader::OnTextureFail(9, 100);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(fails.size(), 1u);

    const Loader::TextureInfo info = loader.GetInfo("Textures/any.png");
    EXPECT_FALSE(info.exist);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    EXPECT_EQ(loader.LoadTexture("Textures/any.png", true), 0);
    EXPECT_EQ(loader.LoadTextureAsync("Textures/any.png", false), 0);
}

} // namespace
