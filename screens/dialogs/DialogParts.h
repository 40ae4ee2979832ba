// The pieces the small dialogs build their scenes from: a canvas root, a framed panel,
// centred labels and tappable buttons with a label, and the localised text of a key.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

class Button;
class TextLabel;
namespace Engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace DialogParts {

// The text of `key` in the current language; the key itself when it has none.
std::string LocalizedText(const std::string& key);

// A UI object with a canvas and its scaler: the root of a dialog scene.
Engine::GameObject* CreateRoot(const char* name);
// A framed panel of `size` under `parent`.
Engine::RectTransform* AddFrame(Engine::Transform* parent, Engine::Vector2 size);
// A centred label at height `y`.
TextLabel* AddLabel(Engine::Transform* parent, const char* name, float y, int fontSize, const std::string& text);
// A tappable button at (x, y) of `size` with a centred label; `label` receives the label.
Button* AddButton(Engine::Transform* parent, const char* name, Engine::Vector2 position, Engine::Vector2 size,
                  const std::string& text, TextLabel** label = nullptr);

// Binds `action` to the button's press, keyed by `owner` so that Unbind removes it.
void Bind(Button* button, const void* owner, std::function<void()> action);
void Unbind(Button* button, const void* owner);

} // namespace DialogParts
