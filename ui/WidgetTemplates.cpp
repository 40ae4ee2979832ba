/*
 * Assembles the widgets' objects in code. A builder takes a root object, adds components and,
 * where needed, child objects, and sets the references between them. RegisterWidgetTemplates ties
 * each builder to a path. Sprites and the gem material come from the shared widget collection, so
 * they can be null when that collection is not available.
 */
#include "ui/WidgetTemplates.h"

#include "common/particles/ParticlesOrbit.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "ui/ButtonWaiter.h"
#include "ui/CounterNumber.h"
#include "ui/GoodiesPuff.h"
#include "ui/PopupManager.h"
#include "ui/PopupMessage.h"
#include "ui/ScrollingCounterElement.h"
#include "ui/ScrollingCounterRoot.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace Ui {

namespace {

// The text size of a counter digit, close to the column's default spacing of 180.
constexpr int COUNTER_FONT_SIZE = 150;
// The popup message's text size and its distance below the top of the canvas.
constexpr int POPUP_FONT_SIZE = 48;
constexpr float POPUP_OFFSET_FROM_TOP = 220.0f;

// Label and number sit on the same object, and the number is handed its label directly instead of
// having to search for it.
void BuildCounterNumber(Engine::GameObject& root) {
    auto* label = root.AddComponent<TextLabel>();
    label->SetFontSize(COUNTER_FONT_SIZE);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    auto* number = root.AddComponent<CounterNumber>();
    number->label = label;
}

// The digits' parent is a separate child, so the column can be moved while the element's root
// stays in place.
void BuildCounterElement(Engine::GameObject& root) {
    Engine::GameObject* column = Engine::GameObject::Create("Numbers");
    column->GetTransform()->SetParent(root.GetTransform(), false);
    root.AddComponent<ScrollingCounterElement>()->numbersRoot = column->GetTransform();
}

// Nests the text and the image under one frame, so that moving the frame carries both along. The
// popup receives its references last, once the whole tree exists.
void BuildPopupMessage(Engine::GameObject& root) {
    auto* popup = root.AddComponent<PopupMessage>();
    Engine::GameObject* frame = Engine::GameObject::CreateUI("Frame");
    frame->GetTransform()->SetParent(root.GetTransform(), false);
    auto* frameRect = dynamic_cast<Engine::RectTransform*>(frame->GetTransform());
    if (frameRect) frameRect->SetSizeDelta(Engine::Vector2(900.0f, 160.0f));
    Engine::GameObject* text = Engine::GameObject::CreateUI("Message");
    text->GetTransform()->SetParent(frame->GetTransform(), false);
    auto* label = text->AddComponent<TextLabel>();
    label->SetFontSize(POPUP_FONT_SIZE);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    Engine::GameObject* image = Engine::GameObject::CreateUI("Image");
    image->GetTransform()->SetParent(frame->GetTransform(), false);
    // Left of the centred text: in a frame 900 wide with a central pivot the left edge is at -450,
    // so the image's centre lies 70 units inside it.
    image->GetTransform()->SetLocalPosition(Engine::Vector3(-380.0f, 0.0f, 0.0f));
    image->AddComponent<Engine::SpriteRenderer>()->SetSprite(WidgetSprite("gem"));
    // Null if the frame's transform is not a RectTransform; the size above is then skipped too.
    popup->frame = frameRect;
    popup->message = label;
    popup->messageImage = image;
    popup->offsetFromTop = POPUP_OFFSET_FROM_TOP;
}

// Joins three parts: the particle system, the orbit that pulls its particles, and the marker that
// is both the centre of the pull and the collider they hit. GoodiesPuff gets references to all
// three.
void BuildGoodiesPuff(Engine::GameObject& root) {
    auto* system = root.AddComponent<Engine::ParticleSystem>();
    Engine::MainModule& main = system->Main();
    main.loop = false;
    main.duration = 1.0f;
    // Together with the zero emission rate and no bursts set here, this leaves the start and the
    // number of particles to whoever drives the puff.
    main.playOnAwake = false;
    main.startLifetime = 4.0f;
    main.maxParticles = 200;
    // Particles in world space keep their own course when the puff's object moves.
    main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->Emission().rateOverTime = 0.0f;
    system->Shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    system->Shape().radius = 20.0f;
    // The burst slows down until the attractor takes over.
    system->LimitVelocityOverLifetime().enabled = true;
    // With a limit of 0 any speed is over the limit, and the small dampen value wears it down
    // gradually instead of stopping the particles at once.
    system->LimitVelocityOverLifetime().limit = 0.0f;
    system->LimitVelocityOverLifetime().dampen = 0.08f;
    // A caught particle ends at once and is counted.
    system->Collision().enabled = true;
    system->Collision().lifetimeLoss = 1.0f;
    system->Collision().sendCollisionMessages = true;
    // Gems, unless the caller gives the puff a material of its own.
    auto* renderer = root.AddComponent<Engine::ParticleSystemRenderer>();
    // Without the gem sprite the renderer is left with the material it started with.
    if (Engine::Material* gem = WidgetSpriteMaterial("gem")) renderer->SetSharedMaterial(gem);
    Engine::GameObject* marker = Engine::GameObject::Create("GravityMarker");
    marker->GetTransform()->SetParent(root.GetTransform(), false);
    // The collider shares the marker's object with the centre of gravity, so moving the marker
    // moves the target and the catcher together.
    auto* catcher = marker->AddComponent<Engine::BoxCollider2D>();
    auto* orbit = root.AddComponent<ParticlesOrbit>();
    orbit->m_System = system;
    orbit->CenterOfGravity = marker->GetTransform();
    orbit->Space = GravitationSpace::Gravitation2D;
    auto* puff = root.AddComponent<GoodiesPuff>();
    puff->ParticleSystem = system;
    puff->Gravitation = orbit;
    puff->GravityMarker = catcher;
}

// The waiting indicator: four dots that run across 120 units one after another.
void BuildButtonWaiter(Engine::GameObject& root) {
    constexpr int DOTS = 4;
    auto* waiter = root.AddComponent<ButtonWaiter>();
    for (int i = 0; i < DOTS; ++i) {
        Engine::GameObject* dot = Engine::GameObject::Create("Dot");
        dot->GetTransform()->SetParent(root.GetTransform(), false);
        dot->GetTransform()->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 1.0f));
        auto* sprite = dot->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(WidgetSprite("dot"));
        // Dots are appended in creation order, which fixes each dot's index in the waiter.
        waiter->Dots.emplace_back(sprite);
    }
    waiter->Curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    waiter->Delay = 0.15f;
    waiter->Width = 120.0f;
    waiter->AnimationTime = 1.2f;
}

// The sparkle over the help bar when a hint filled it.
void BuildProgressBarEffect(Engine::GameObject& root) {
    // A one-shot effect that cleans up after itself, so its creator need not keep track of it.
    auto* system = root.AddComponent<Engine::ParticleSystem>();
    Engine::MainModule& main = system->Main();
    main.loop = false;
    main.duration = 0.6f;
    main.startLifetime = Engine::MinMaxCurve(0.3f, 0.6f);
    main.startSpeed = Engine::MinMaxCurve(80.0f, 200.0f);
    main.startSize = 24.0f;
    main.maxParticles = 60;
    system->Emission().rateOverTime = 0.0f;
    // All 40 particles start at time 0, which stays under the maximum of 60.
    system->Emission().bursts = {Engine::Burst(0.0f, 40.0f)};
    system->Shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    system->Shape().radius = 10.0f;
    root.AddComponent<Engine::ParticleSystemRenderer>();
    // The longest-lived particle ends at 0 + 0.6 seconds, so the object goes about 0.4 seconds
    // after the last one has faded.
    Engine::Object::Destroy(&root, 1.0f);
}

} // namespace

void RegisterWidgetTemplates() {
    Engine::Template::Register(ScrollingCounterElement::NUMBER_TEMPLATE, BuildCounterNumber);
    Engine::Template::Register(ScrollingCounterRoot::ELEMENT_TEMPLATE, BuildCounterElement);
    Engine::Template::Register(PopupMessage::TEMPLATE, BuildPopupMessage, true);
    Engine::Template::Register(GoodiesPuff::TEMPLATE, BuildGoodiesPuff);
    // WaitButton searches under its own WAITER_PREFAB, so it finds this builder only while both
    // constants hold the same path.
    Engine::Template::Register(PopupManager::WAITER_TEMPLATE, BuildButtonWaiter);
    // The path is a literal here, so code that creates the effect must spell it identically.
    Engine::Template::Register("Effects/FX_Progress_bar", BuildProgressBarEffect);
}

} // namespace Ui
