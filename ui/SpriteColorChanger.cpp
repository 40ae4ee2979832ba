/*
 * Writes Color to the sprite each Update, replacing colours set elsewhere.
 */
#include "ui/SpriteColorChanger.h"

void SpriteColorChanger::Update() {
    if (Engine::SpriteRenderer* sprite = Sprite.Get()) sprite->SetColor(Color);
}
