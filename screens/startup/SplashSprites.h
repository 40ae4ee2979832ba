// The title page's sprites (the logo, its hexagonal frame, a white square and a shard), drawn
// at build time by tools/gen_loaders.py into the sprite collection "Sprites/Splash".
#pragma once

#include <string_view>

namespace Engine {
class Sprite;
}

namespace SplashSprites {

// The sprite of that name, the collection loaded once per run; null when the collection
// cannot be read or for an unknown name.
Engine::Sprite* Sprite(std::string_view name);

} // namespace SplashSprites
