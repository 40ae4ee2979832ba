#include "ui/FloatingText.h"

#include "common/HelpEffects.h"
#include "engine/scene/GameObject.h"
#include "ui/TextLabel.h"

namespace Ui {

void RegisterFloatingText() {
    Help::SetFloatingTextMaker([](Engine::GameObject& object, const std::string& text, Engine::Font* font, int size,
                                  const Engine::Color& color) -> Tween::ITarget* {
        TextLabel* label = object.AddComponent<TextLabel>();
        label->SetFont(font);
        label->SetFontSize(size);
        label->SetColor(color);
        label->SetText(text);
        return label;
    });
}

} // namespace Ui
