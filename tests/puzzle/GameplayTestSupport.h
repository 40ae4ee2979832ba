// Shared pieces of the match screen tests: a started app (storage files, foundation) with a
// launched core object (the root with its input source, the scene and dialog managers, the
// sound manager), the match scene and the widget templates registered, a catalogue of quad
// artworks built in code, every analytics event in one ordered log, and helpers that open a
// match the way the game does and step it to its milestones.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../artworks/CatalogueTestSupport.h"
#include "SphereTestSupport.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/GameplayData.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SceneManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/HintDialog.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/Polygon.h"
#include "puzzle/SphereObject.h"
#include "puzzle/TutorialFinger.h"
#include "screens/ResultScreen.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "support/VibrationRecorder.h"
#include "ui/WidgetTemplates.h"

namespace GameplayTesting {

using Engine::Vector3;

class GameplayFixture : public ArtworksTesting::CatalogueFixture {
protected:
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 3;
    static constexpr int PIECES = COLUMNS * ROWS;

    GameplayFixture() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        CreateGameSoundManager(core->GetTransform());
        Ui::RegisterWidgetTemplates();
        TutorialFinger::RegisterTemplate();
        Gameplay::RegisterScene();
        ResultScreen::RegisterScene();
        HintDialog::RegisterScene();
        harness->Step(2);
        StatisticsManager::OnAnalyticsSent() += [this](const AnalyticsEvent& event) { analytics.push_back(event); };
        // Three tutorial matches, on the first three artworks, each within +-40 degrees.
        std::vector<TutorialData> tutorials;
        const char* names[] = {"Apple", "Pear", "Plum"};
        for (int i = 0; i < 3; ++i) tutorials.push_back(TutorialData{names[i], i, Vector3(0, 30, 0), -40.0f, 40.0f});
        library = MakeQuadCatalogue({"Apple", "Pear", "Plum", "Fig"}, tutorials);
    }
    // The app quits while the logs still exist (quitting sends events).
    ~GameplayFixture() override { harness.reset(); }

    // A catalogue of COLUMNS by ROWS quad artworks with these names and no tutorial records.
    ArtworksLibrary* MakeQuadCatalogue(const std::vector<std::string>& names, std::vector<TutorialData> tutorials = {}) {
        ArtworksLibrary* catalogue = MakeCatalogue({}, std::move(tutorials));
        std::vector<std::unique_ptr<ArtworkData>> artworks;
        for (const std::string& name : names) {
            auto artwork = std::make_unique<ArtworkData>(name, SphereTesting::QuadArtwork(COLUMNS, ROWS));
            artwork->SetIsAvailableOnStart(true);
            artworks.push_back(std::move(artwork));
        }
        catalogue->SetArtworks(std::move(artworks));
        catalogue->Initialize();
        return catalogue;
    }

    // The record of a match of `name` from a fresh state, as the catalogue hands one out.
    std::shared_ptr<GameplayData> Record(const std::string& name) {
        auto record = std::make_shared<GameplayData>();
        record->ArtworkData = library->GetArtworkByName(name);
        record->ArtworkStateData = ArtworkStateData::Create(name, record->ArtworkData->Mesh());
        return record;
    }

    // The catalogue's tutorial match for the player's completed count.
    std::shared_ptr<GameplayData> TutorialRecord() { return std::shared_ptr<GameplayData>(library->GetTutorialGameplayData()); }

    // Opens a match as a gallery cell does and steps until its screen has loaded.
    Gameplay* Open(std::shared_ptr<GameplayData> record) {
        Gameplay::Switch(Engine::Scene(), std::move(record));
        return StepUntilNewScreen(nullptr);
    }

    // Steps until a screen other than `previous` has loaded its record.
    // `previous` is held through a handle: once it is gone the new screen may take its address.
    Gameplay* StepUntilNewScreen(Gameplay* previous, int frames = 600) {
        const Engine::Ref<Gameplay> old(previous);
        auto isNew = [&] {
            Gameplay* current = Gameplay::Current();
            return current && current != old.Get() && current->DataProperty() ? current : nullptr;
        };
        harness->StepUntil([&] { return isNew() != nullptr; }, frames);
        return isNew();
    }

    // Steps until the sphere has arrived and the player may drag it.
    bool StepUntilCollecting(Gameplay* screen) {
        return harness->StepUntil([&] { return screen->SphereObject()->CurrentSphereState() == SphereState::Collecting; }, 600);
    }

    void CompleteTutorial() { CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, 3); }

    // The names of the events sent, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : analytics) names.push_back(event.name);
        return names;
    }
    int CountOf(const std::string& name) const {
        int count = 0;
        for (const AnalyticsEvent& event : analytics) count += event.name == name ? 1 : 0;
        return count;
    }
    const AnalyticsEvent* Last(const std::string& name) const {
        for (auto it = analytics.rbegin(); it != analytics.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    static std::vector<std::string> Keys(const AnalyticsEvent& event) {
        std::vector<std::string> keys;
        if (event.parameters)
            for (const auto& [key, value] : *event.parameters) keys.push_back(key);
        return keys;
    }

    StatisticsManager* Statistics() { return StatisticsManager::Instance(); }

    Game* game = nullptr;
    ArtworksLibrary* library = nullptr;
    std::vector<AnalyticsEvent> analytics;
    TestSupport::VibrationRecorder vibrations;
};

// A match fixture drawing offscreen on a Width by Height screen: the frame as last drawn, and
// a screenshot of the next frame in $VELMORA_SHOT_DIR when that is set.
template <int Width, int Height>
class GameplayOffscreenFixture : public GameplayFixture {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;
    void SetUp() override {
        auto backend = Engine::RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
    }
    // The frame as last drawn.
    static std::vector<Engine::Color32> Frame() {
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(kWidth * kHeight));
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, pixels.data());
        return pixels;
    }
    static void Shot(const char* name) {
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) Engine::Graphics::CaptureScreenshot(std::string(folder) + "/" + name);
    }
};

} // namespace GameplayTesting
