/*
 * Shows short texts through TextLabel in two separate ways. The registered maker builds a label on
 * an object it is handed and returns it as the tween target, so the helper code needs no knowledge
 * of TextLabel. The component instead drives a label it already refers to, with one sequence that
 * ends by destroying the object, so an instance serves for a single Show.
 */
#include "ui/FloatingText.h"

#include <memory>
#include <string>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/DestroyObject.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/Union.h"
#include "common/helpers/CustomDebug.h"
#include "common/helpers/HelpEffects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/TextLabel.h"

namespace Ui {

void RegisterFloatingText() {
    // The maker captures nothing, so registering it again just installs the same behaviour.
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

void FloatingText::Reset() { _label = GetComponent<TextLabel>(); }

void FloatingText::Awake() {
    if (TextLabel* label = _label.Get()) {
        Engine::Color color = label->Color();
        // Only alpha changes, so the label keeps its authored colour when Show raises the opacity.
        color.a = 0.0f;
        label->SetColor(color);
    }
}

void FloatingText::Show(int count, Engine::Transform* parent, const Engine::Vector3& localPosition) {
    TextLabel* label = _label.Get();
    // Checked before the object is moved, so a call without a label leaves its parent and position
    // as they were.
    if (!label) {
        CustomDebug::LogError("FloatingText: no label to show");
        return;
    }
    // Passing false keeps the local values rather than the world position; the local position is
    // then set under the new parent.
    GetTransform()->SetParent(parent, false);
    GetTransform()->SetLocalPosition(localPosition);
    // The plus sign is fixed text: 5 shows as "+5" and 0 as "+0".
    label->SetText("+" + std::to_string(count));
    auto appear = std::make_shared<Tween::Union>(
        std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::PositionBy>(0.0f, RISE, RISE_TIME, Engine::Space::Self)),
        std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::OpacityTo>(1.0f, FADE_TIME)));
    // The steps run in turn: 1.2 s for the rise with its shorter fade-in, 1 s of waiting and 0.6 s
    // of fade-out, so the object goes after about 2.8 s.
    auto show = std::make_shared<Tween::Sequence>(
        appear, std::make_shared<Tween::Delay>(HOLD_TIME),
        std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::OpacityTo>(0.0f, FADE_TIME)),
        std::make_shared<Tween::DestroyObject>(GetGameObject(), 0.0f));
    label->RunTween(show, Tween::TimeMode::Default);
}
