/*
 * Looks sprites up by name in a single collection, which the first lookup loads and a
 * service-state record then holds.
 */
#include "screens/startup/SplashSprites.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/runtime/ServiceState.h"

namespace SplashSprites {

namespace {

struct SplashSpritesState {
    Engine::Ref<Engine::SpriteCollection> collection;
    bool tried = false;
};

} // namespace

Engine::Sprite* Sprite(std::string_view name) {
    SplashSpritesState& state = Engine::ServiceState<SplashSpritesState>();
    if (!state.tried) {
        // Set before the load, so a load that yields null is not repeated; later lookups then
        // answer null at once.
        state.tried = true;
        state.collection = Engine::SpriteCollection::Load("Sprites/Splash");
    }
    return state.collection ? state.collection->GetSprite(name) : nullptr;
}

} // namespace SplashSprites
