// A catalogue for the gallery's tests and benchmark: flat grid artworks described by a list
// of specs (complete, unavailable, in a bundle, new, of a type), grouped into packs by the
// catalogue's own start-up pass, and a core object with the two cameras and the screen fade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/tweens/FrameworkTweens.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "framework/scenes/TransactionScreen.h"
#include "storage/savedata/ArtworkStateData.h"
#include "tests/screens/AlbumTestSupport.h"

namespace GalleryTesting {

// One artwork of a test catalogue.
struct Art {
    bool complete = false;
    bool available = true;
    bool bundle = false;
    bool isNew = false;
    ArtworkType type = ArtworkType::Free;
    bool open = true;
};

// Installs a catalogue of `arts` ("G0".. in order) with `perPack` available artworks to a
// pack, runs its start-up pass (which groups the packs) and then gives each artwork its
// state. `cells` sets the pictures' polygons per side.
inline ArtworksLibrary* InstallCatalogue(const std::vector<Art>& arts, int perPack, int cells = 3) {
    auto* library = Engine::ScriptableObject::CreateInstance<ArtworksLibrary>();
    std::vector<std::unique_ptr<ArtworkData>> artworks;
    for (std::size_t i = 0; i < arts.size(); ++i) {
        const std::string name = "G" + std::to_string(i);
        static constexpr float palette[][3] = {{0.35f, 0.85f, 0.4f}, {0.95f, 0.55f, 0.3f}, {0.4f, 0.6f, 0.95f}, {0.9f, 0.4f, 0.6f}};
        const float* rgb = palette[i % 4];
        auto artwork = std::make_unique<ArtworkData>(name, AlbumTesting::GridArtwork(name + "_mesh", Engine::Color(rgb[0], rgb[1], rgb[2], 1.0f), cells));
        artwork->SetIsAvailableOnStart(arts[i].available);
        if (arts[i].bundle) artwork->Bundle = "Bundle";
        artwork->SetType(arts[i].type);
        artworks.push_back(std::move(artwork));
    }
    library->SetArtworks(std::move(artworks));
    library->SetArtworkInPack(perPack);
    Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, library);
    library->ArtworksByPackDict();
    std::vector<ArtworkData*> all = library->GetArtworks();
    for (std::size_t i = 0; i < arts.size(); ++i) {
        auto state = std::make_shared<ArtworkStateData>();
        state->name = all[i]->Name();
        state->SetIsAvailable(arts[i].available);
        state->SetIsOpen(arts[i].open);
        state->SetIsComplete(arts[i].complete);
        state->SetIsSelfComplete(arts[i].complete);
        state->SetIsNew(arts[i].isNew);
        all[i]->SetCachedStateData(std::move(state));
    }
    return library;
}

// `count` plain open artworks, the first `complete` of them complete.
inline std::vector<Art> Plain(int count, int complete = 0) {
    std::vector<Art> arts(static_cast<std::size_t>(count));
    for (int i = 0; i < complete && i < count; ++i) arts[static_cast<std::size_t>(i)].complete = true;
    return arts;
}

inline void RemoveCatalogue() { Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr); }

// The core object: input, Game with its world and dialog cameras, and the screen fade.
inline Game* MakeCore() {
    Engine::GameObject* core = Engine::GameObject::Create("Core");
    core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    core->AddComponent<Engine::StandardInput>();
    auto addCamera = [](Engine::GameObject& object, float depth) {
        auto* camera = object.AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetDepth(depth);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        return camera;
    };
    Engine::Camera* world = addCamera(*core, 0.0f);
    Game* game = core->AddComponent<Game>();
    game->WorldCamera = world;
    Engine::GameObject* dialogCamera = Engine::GameObject::Create("DialogCamera");
    dialogCamera->GetTransform()->SetParent(core->GetTransform(), false);
    game->DialogCamera = addCamera(*dialogCamera, 10.0f);
    Tween::FrameworkTweens::Register();
    auto* transaction = core->AddComponent<TransactionScreen>();
    Engine::GameObject* fadeObject = Engine::GameObject::CreateUI("Fade");
    fadeObject->GetTransform()->SetParent(core->GetTransform());
    auto* fade = fadeObject->AddComponent<Engine::Image>();
    fade->SetColor(transaction->hideColor);
    transaction->fadeSprite = fade;
    game->transactionScreen = transaction;
    // The storage the artworks' state files are written through.
    Cairn::CairnFoundation::Instance()->RunStage1();
    return game;
}

} // namespace GalleryTesting
