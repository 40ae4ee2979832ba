#include "ui/WidgetSprites.h"

#include "engine/render/SpriteCollection.h"
#include "engine/runtime/ServiceState.h"

namespace Ui {

namespace {

constexpr const char* COLLECTION = "Sprites/UIWidgets";

// The run's collection, and whether loading it was tried.
struct WidgetSpritesState {
    Engine::Ref<Engine::SpriteCollection> collection;
    bool tried = false;
};

} // namespace

Engine::Sprite* WidgetSprite(std::string_view name) {
    WidgetSpritesState& state = Engine::ServiceState<WidgetSpritesState>();
    if (!state.tried) {
        state.tried = true;
        state.collection = Engine::SpriteCollection::Load(COLLECTION);
    }
    return state.collection ? state.collection->GetSprite(name) : nullptr;
}

} // namespace Ui
