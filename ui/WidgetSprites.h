// The UI widgets' sprites (finger, dots, gem, frame, particle sprites), drawn at build time
// by tools/gen_sprites.py into the sprite collection "Sprites/UIWidgets".
#pragma once

#include <string_view>

namespace Engine {
class Material;
class Sprite;
} // namespace Engine

namespace Ui {

// The sprite of that name from the widgets' collection, loaded once per run; null (with one
// error line for the collection) when the collection cannot be read, or for an unknown name.
Engine::Sprite* WidgetSprite(std::string_view name);

// A material that draws that sprite alone on a whole quad (particles, which map the full
// texture on each quad): the sprite's pixels cut out of the collection, alpha blended. Made
// once per run and name; null when the sprite is not there.
Engine::Material* WidgetSpriteMaterial(std::string_view name);

} // namespace Ui
