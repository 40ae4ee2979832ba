/*
 * Builds the gallery's objects and its scene in code. Register ties each template path to a
 * builder, which receives a root object and fills it with components and children; the captions,
 * strips and cells are later made by looking up the same paths. The scene builder puts the screen
 * together from two lists, a bottom area, the flash and the menu button, and hands their
 * references to Gallery before anything is switched on. Small helpers add children, sprites and
 * labels, and the theme colour comes from one function.
 */
#include "screens/gallery/GalleryTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/DestroyObject.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/VideoLabel.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "puzzle/Puzzle.h"
#include "screens/Gallery.h"
#include "screens/gallery/CategoryFrame.h"
#include "screens/gallery/Flasher.h"
#include "screens/gallery/GalleryCaptions.h"
#include "screens/gallery/PreviewButton.h"
#include "storage/savedata/Player.h"
#include "ui/Localized.h"
#include "ui/Palette.h"
#include "ui/ScaleButton.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
// The canvas scaler's reference; the widths of 1080 used for captions and strips below are
// measured against it.
const Engine::Vector2 REFERENCE_SIZE(1080.0f, 1920.0f);
// Width of a strip's drag collider, far more than the 1080 of the reference, so that a drag is
// caught across the whole strip on wide screens too.
constexpr float DRAG_AREA = 8000.0f;
constexpr const char* HEADER_KEY = "Gallery.Title";
constexpr const char* NEW_KEY = "Gallery.New";
// The cell's look.
constexpr float FRAME_SIZE = 410.0f;
constexpr float FRAME_ALPHA = 0.22f;
constexpr float FRAME_INNER_ALPHA = 0.12f;
constexpr float DIGIT_SCALE = 1.7f;
constexpr float CLOSED_SCALE = 1.6f;
constexpr float CLOSED_ALPHA = 0.45f;
constexpr float DIGIT_ALPHA = 0.9f;
// The unlock effect: sparks flying out of the cell's middle.
constexpr int UNLOCK_SPARKS = 10;
// How far each spark travels from the middle, in the effect's own units.
constexpr float UNLOCK_RADIUS = 190.0f;
constexpr float UNLOCK_TIME = 0.6f;

Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

// The colour of the gallery's lines, digits and texts: white on the night theme's dark
// background, the dark theme colour on the light one. Read as each object is made.
Engine::Color Ink(float alpha) {
    // A copy of the palette colour, so setting the opacity below leaves the palette itself
    // unchanged.
    Engine::Color ink = Player::Instance().LightMode() ? Palette::DarkColor : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    ink.a = alpha;
    return ink;
}

// Gives a label's localiser its key once the localiser is awake, so the label keeps the font
// size it was built with.
class KeyOnStart : public Engine::MonoBehaviour {
public:
    Engine::Ref<Localized> localized;
    std::string key;

protected:
    void Start() override {
        // A key given before Start wins: when CategoryCaptionContainer::SetLocalizationKey has
        // already set one, the default key is dropped. The label may also be gone by now, hence
        // the check on the reference.
        if (Localized* target = localized.Get(); target && target->LocalizationKey().empty()) target->SetLocalizationKey(key);
    }
};

// Puts the localiser and its starter on the same object and returns the localiser, so a builder
// can keep it as a caption reference. The key is not set here but waits in the starter until
// Start.
Localized* AddLocalized(Engine::GameObject& object, TextLabel* label, const char* key) {
    auto* localized = object.AddComponent<Localized>();
    localized->_label = label;
    auto* starter = object.AddComponent<KeyOnStart>();
    starter->localized = localized;
    starter->key = key;
    return localized;
}

// Pass rect as true for each child whose transform is later cast with AsRect: several builders use
// the result of that cast without a null check.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name, bool rect = false) {
    Engine::GameObject* object = rect ? Engine::GameObject::CreateUI(name) : Engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent.GetTransform(), false);
    return object;
}

Engine::SpriteRenderer* AddSprite(Engine::GameObject& object, const char* sprite, const Engine::Color& colour) {
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Ui::WidgetSprite(sprite));
    renderer->SetColor(colour);
    return renderer;
}

// Sliced drawing lets one small sprite serve as frame, badge, line and flash, as its borders keep
// their proportions while the size varies.
Engine::SpriteRenderer* AddSlicedSprite(Engine::GameObject& object, const char* sprite, const Engine::Vector2& size, const Engine::Color& colour) {
    Engine::SpriteRenderer* renderer = AddSprite(object, sprite, colour);
    renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    return renderer;
}

TextLabel* AddLabel(Engine::GameObject& object, int fontSize, const Engine::Color& colour) {
    auto* label = object.AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(colour);
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

// Changes depth alone and keeps x and y. The builders use lower values for what stands in front:
// texts at -0.1 over their badge, the menu button at -20, the flash at -50.
void SetZ(Engine::GameObject& object, float z) {
    Engine::Transform* transform = object.GetTransform();
    const Engine::Vector3 p = transform->LocalPosition();
    transform->SetLocalPosition(Engine::Vector3(p.x, p.y, z));
}

// ---- the cell -------------------------------------------------------------------------

void BuildCell(Engine::GameObject& root) {
    // The rect and the collider take the same size, so the area that reacts to a tap is exactly
    // the cell the layout reserves.
    if (Engine::RectTransform* rect = AsRect(root.GetTransform())) rect->SetSizeDelta(Gallery::CELL_SIZE);
    auto* collider = root.AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(Gallery::CELL_SIZE);
    collider->SetIsTrigger(true);
    auto* button = root.AddComponent<ScaleButton>();
    // The button is given its collider here, and the cell its button below; both links must be set
    // for every cell, as the builder makes nothing else that could supply them.
    button->Collider = collider;
    // The cell plays its own sound on a tap.
    button->DisableSfx = true;
    auto* cell = root.AddComponent<Korrimond::PreviewButton>();
    cell->_button = button;
}

// Two square frames, one within the other: 410 and 410 - 30 = 380 units wide, which leaves 15
// units between them on each side. The inner one is fainter.
void BuildFrames(Engine::GameObject& root) {
    auto* frames = root.AddComponent<PreviewFrames>();
    Engine::GameObject* outer = Child(root, "Frame0");
    frames->_frame0 = AddSlicedSprite(*outer, "preview_frame", Engine::Vector2(FRAME_SIZE, FRAME_SIZE), Ink(FRAME_ALPHA));
    Engine::GameObject* inner = Child(root, "Frame1");
    frames->_frame1 = AddSlicedSprite(*inner, "preview_frame", Engine::Vector2(FRAME_SIZE - 30.0f, FRAME_SIZE - 30.0f), Ink(FRAME_INNER_ALPHA));
}

void BuildPreviewPuzzle(Engine::GameObject& root) {
    // The mesh filter and renderer go on first, so they are already present when Puzzle is added
    // to the same object.
    root.AddComponent<Engine::MeshFilter>();
    root.AddComponent<Engine::MeshRenderer>();
    root.AddComponent<Puzzle>();
}

void BuildClosedSprite(Engine::GameObject& root) {
    AddSprite(root, "lock", Ink(CLOSED_ALPHA));
    root.GetTransform()->SetLocalScale(Engine::Vector3(CLOSED_SCALE, CLOSED_SCALE, 1.0f));
    // Starts switched off, so a cell shows no lock until the object is switched on.
    root.SetActive(false);
}

// Makes places for up to three digits, all showing "0" and switched off, as is the root. To show a
// number, the root and the places it needs must both be switched on. The places get no position
// here, so they start on the same spot.
void BuildNumber(Engine::GameObject& root) {
    auto* number = root.AddComponent<PreviewNumber>();
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* place = Child(root, "Digit");
        place->GetTransform()->SetLocalScale(Engine::Vector3(DIGIT_SCALE, DIGIT_SCALE, 1.0f));
        number->numberSprites.emplace_back(AddSprite(*place, "0", Ink(DIGIT_ALPHA)));
        place->SetActive(false);
    }
    root.SetActive(false);
}

// A small round badge with a text in it.
void BuildBadge(Engine::GameObject& root, const Engine::Vector2& size, const Engine::Color& colour, const char* text, int fontSize) {
    AddSlicedSprite(root, "frame", size, colour);
    Engine::GameObject* caption = Child(root, "Text", true);
    // Moves the text just in front of the badge, which would otherwise lie at the same depth.
    SetZ(*caption, -0.1f);
    AddLabel(*caption, fontSize, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f))->SetText(text);
}

void BuildSocialLabel(Engine::GameObject& root) { BuildBadge(root, Engine::Vector2(96.0f, 96.0f), Engine::Color(0.95f, 0.4f, 0.6f, 1.0f), "+", 64); }

// Builds the badge by hand, because VideoLabel must keep the label and BuildBadge does not return
// it.
void BuildVideoLabel(Engine::GameObject& root) {
    auto* marker = root.AddComponent<VideoLabel>();
    AddSlicedSprite(root, "frame", Engine::Vector2(120.0f, 76.0f), Engine::Color(0.95f, 0.55f, 0.2f, 1.0f));
    Engine::GameObject* caption = Child(root, "Text", true);
    SetZ(*caption, -0.1f);
    TextLabel* label = AddLabel(*caption, 40, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetText("AD");
    marker->_label = label;
}

void BuildNewLabel(Engine::GameObject& root) {
    AddSlicedSprite(root, "frame", Engine::Vector2(150.0f, 70.0f), Engine::Color(0.3f, 0.8f, 0.45f, 1.0f));
    Engine::GameObject* caption = Child(root, "Text", true);
    SetZ(*caption, -0.1f);
    // The text stays empty until the starter sets the key in Start, so the badge shows no words
    // before then.
    AddLocalized(*caption, AddLabel(*caption, 36, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)), NEW_KEY);
}

// Sparks that fly out of the middle and fade, then the effect removes itself.
void BuildUnlockEffect(Engine::GameObject& root) {
    for (int i = 0; i < UNLOCK_SPARKS; ++i) {
        Engine::GameObject* spark = Child(root, "Spark");
        // Spreads the sparks evenly over a full turn: with 10 of them the step is 36 degrees, so
        // spark 0 flies to (190, 0) and spark 5 to (-190, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / UNLOCK_SPARKS;
        AddSprite(*spark, "spark", Engine::Color(1.0f, 0.95f, 0.7f, 1.0f));
        spark->GetTransform()->SetLocalScale(Engine::Vector3(1.5f, 1.5f, 1.0f));
        Tween::TransformTargetExtension::RunTween(
            spark->GetTransform(),
            std::make_shared<Tween::PositionTo>(Engine::Vector3(std::cos(angle) * UNLOCK_RADIUS, std::sin(angle) * UNLOCK_RADIUS, 0.0f), UNLOCK_TIME));
    }
    // The root shrinks to 0.2 while the sparks fly, and they shrink with it. Both take 0.6 s, so
    // the sparks have arrived when the last step destroys the root along with its children. At
    // that moment they stand 190 * 0.2 = 38 units from the middle.
    Tween::TransformTargetExtension::RunTween(
        root.GetTransform(), std::make_shared<Tween::Sequence>(std::make_shared<Tween::ScaleTo>(0.2f, UNLOCK_TIME),
                                                               std::make_shared<Tween::DestroyObject>(&root)));
}

// ---- captions and the strip -----------------------------------------------------------

// The list's section caption: the text in the middle, a bar each side.
void BuildAlbumName(Engine::GameObject& root) {
    if (Engine::RectTransform* rect = AsRect(root.GetTransform())) rect->SetSizeDelta(Engine::Vector2(1080.0f, Gallery::HEADER_HEIGHT));
    auto* container = root.AddComponent<Korrimond::CategoryCaptionContainer>();
    Engine::GameObject* text = Child(root, "Caption", true);
    // The title key is a default for a caption that is given no other key before it starts.
    container->_caption = AddLocalized(*text, AddLabel(*text, 64, Ink(1.0f)), HEADER_KEY);
    // Sits on the text object and not on the root, because UpdateSides takes the width of its own
    // object as the caption's width. On the root it would measure the full 1080.
    auto* caption = text->AddComponent<Korrimond::CategoryCaption>();
    // Set before the loop, as the bars take their first height from it.
    caption->_sideHeight = 4.0f;
    for (const float side : {-1.0f, 1.0f}) {
        Engine::GameObject* bar = Child(*text, side < 0.0f ? "LeftBar" : "RightBar", true);
        Engine::RectTransform* rect = AsRect(bar->GetTransform());
        // Each bar hangs off its side of the caption, a gap away.
        rect->SetAnchorMin(Engine::Vector2(side < 0.0f ? 0.0f : 1.0f, 0.5f));
        rect->SetAnchorMax(Engine::Vector2(side < 0.0f ? 0.0f : 1.0f, 0.5f));
        // The pivot lies on the bar's inner edge, so a new width makes the bar grow outwards only.
        // With a text 420 wide the left bar ends at -210 - 40 = -250, and a width of 240 takes it
        // out to -490.
        rect->SetPivot(Engine::Vector2(side < 0.0f ? 1.0f : 0.0f, 0.5f));
        rect->SetAnchoredPosition(Engine::Vector2(side * 40.0f, 0.0f));
        // No width until the caption has measured the room beside it.
        rect->SetSizeDelta(Engine::Vector2(0.0f, caption->_sideHeight));
        bar->AddComponent<Engine::Image>()->SetColor(Ink(0.35f));
        caption->_sideRects.emplace_back(rect);
    }
    // Sized last, when both bars are in the list: a size change leads to UpdateSides, which does
    // nothing while the list is empty.
    if (Engine::RectTransform* rect = AsRect(text->GetTransform())) rect->SetSizeDelta(Engine::Vector2(420.0f, 80.0f));
}

void BuildPackCaption(Engine::GameObject& root) {
    if (Engine::RectTransform* rect = AsRect(root.GetTransform())) rect->SetSizeDelta(Engine::Vector2(1080.0f, Gallery::PACK_HEADER_HEIGHT));
    auto* caption = root.AddComponent<PackCaption>();
    Engine::GameObject* fade = Child(root, "Fade");
    caption->fadeSprite = AddSlicedSprite(*fade, "frame", Engine::Vector2(300.0f, 110.0f), Ink(0.08f));
    // Pushed back in depth, so the text is drawn over it.
    SetZ(*fade, 0.2f);
    Engine::GameObject* text = Child(root, "Text", true);
    caption->textLabel = AddLabel(*text, 64, Ink(0.9f));
    for (const float side : {-1.0f, 1.0f}) {
        Engine::GameObject* line = Child(root, "Line");
        // Each line is 260 wide around x = 310, so it runs from 180 to 440, clear of the fade
        // sprite, which ends at 150.
        line->GetTransform()->SetLocalPosition(Engine::Vector3(side * 310.0f, 0.0f, 0.0f));
        caption->lineSprites.emplace_back(AddSlicedSprite(*line, "frame", Engine::Vector2(260.0f, 6.0f), Ink(0.35f)));
    }
}

void BuildCategoryFrame(Engine::GameObject& root) {
    // The extra 100 units of height leave room for the caption above the cells.
    if (Engine::RectTransform* rect = AsRect(root.GetTransform()))
        rect->SetSizeDelta(Engine::Vector2(1080.0f, Korrimond::CategoryFrame::STRIP_HEIGHT + 100.0f));
    auto* frame = root.AddComponent<Korrimond::CategoryFrame>();
    Engine::GameObject* caption = Child(root, "Caption", true);
    // The middle of the caption is at 900 / 2 + 50 = 500, which is 50 units above the top edge of
    // the cells.
    caption->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, Korrimond::CategoryFrame::STRIP_HEIGHT * 0.5f + 50.0f, 0.0f));
    // This localiser gets no starter and no default key, so the caption has no text until a key is
    // set.
    auto* key = caption->AddComponent<Localized>();
    key->_label = AddLabel(*caption, 56, Ink(1.0f));
    frame->_caption = key;
    Engine::GameObject* view = Child(root, "ScrollView", true);
    auto* area = view->AddComponent<Engine::BoxCollider2D>();
    area->SetSize(Engine::Vector2(DRAG_AREA, Korrimond::CategoryFrame::STRIP_HEIGHT));
    area->SetIsTrigger(true);
    auto* gesture = view->AddComponent<Engine::TransformGesture>();
    gesture->SetType(Engine::TransformType::Translation);
    Engine::GameObject* content = Child(*view, "Content", true);
    Engine::RectTransform* contentRect = AsRect(content->GetTransform());
    // Both anchors lie on the middle of the view's top edge, so the content keeps its own size and
    // does not stretch with the view.
    contentRect->SetAnchorMin(Engine::Vector2(0.5f, 1.0f));
    contentRect->SetAnchorMax(Engine::Vector2(0.5f, 1.0f));
    // Switched off while the scroll view is added, so that it wakes only at the SetActive(true)
    // below, with its gesture, content and axis in place. Setting these fields after that call
    // would be too late for anything it does on waking.
    view->SetActive(false);
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->_transformGesture = gesture;
    scroll->_content = contentRect;
    scroll->_workingArea = AsRect(view->GetTransform());
    // The strip moves along x alone, across the direction of the vertical list it is nested in.
    scroll->_axis = Engine::Vector3(1.0f, 0.0f, 0.0f);
    scroll->_inertia = 1.0f;
    view->SetActive(true);
    frame->_scrollView = scroll;
}

// Fills an object the scene has already made; unlike the other builders it has no template. The
// sprite is a child of its own, so Flash can switch it on and off while the component's object
// stays active.
void BuildFlasher(Engine::GameObject& root) {
    auto* flasher = root.AddComponent<Korrimond::Flasher>();
    Engine::GameObject* sprite = Child(root, "FlashSprite");
    SetZ(*sprite, -50.0f);
    // Fully transparent at first. Flash enlarges it three times, to 4200 by 7200, well past the
    // reference size on every side.
    flasher->FlashSprite = AddSlicedSprite(*sprite, "frame", Engine::Vector2(1400.0f, 2400.0f), Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    sprite->SetActive(false);
}

// ---- the scene ------------------------------------------------------------------------

ScrollView* BuildList(Engine::GameObject& parent, const char* name) {
    // The scroll view wakes with its settings, after the screen's object is switched on.
    return ScrollView::CreateFilling(parent.GetTransform(), name);
}

void BuildGalleryScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(Gallery::SCENE_NAME);
    // Built switched off, so the screen wakes with its references set.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_SIZE);
    scaler->SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    auto* gallery = root->AddComponent<Gallery>();
    gallery->Reset();

    Engine::GameObject* frame = Child(*root, "Frame", true);
    Engine::RectTransform* frameRect = AsRect(frame->GetTransform());
    // Anchors in opposite corners and a size delta of zero make the frame fill the screen's root,
    // whatever its size.
    frameRect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    frameRect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    frameRect->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    gallery->_frame = frameRect;
    ScrollView* galleryList = BuildList(*frame, "GalleryScrollView");
    ScrollView* works = BuildList(*frame, "MyWorksScrollView");
    gallery->_galleryScrollView = galleryList;
    gallery->_myWorksScrollView = works;

    Engine::GameObject* bottom = Child(*frame, "Bottom", true);
    Engine::RectTransform* bottomRect = AsRect(bottom->GetTransform());
    // The bottom area spans the full width and stands on the lower edge: the pivot at y = 0 makes
    // its 240 units reach upwards.
    bottomRect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    bottomRect->SetAnchorMax(Engine::Vector2(1.0f, 0.0f));
    bottomRect->SetPivot(Engine::Vector2(0.5f, 0.0f));
    bottomRect->SetSizeDelta(Engine::Vector2(0.0f, 240.0f));
    gallery->_bottom = bottomRect;

    Engine::GameObject* flash = Child(*frame, "Flasher", true);
    BuildFlasher(*flash);
    // Fetched from the object, as BuildFlasher returns nothing.
    gallery->Flasher = flash->GetComponent<Korrimond::Flasher>();

    Engine::GameObject* menu = Child(*root, "MenuButton", true);
    Engine::RectTransform* menuRect = AsRect(menu->GetTransform());
    // At the top left, where the top bar hides its own settings button for the gallery: the
    // bar's gems stand at the top right.
    menuRect->SetAnchorMin(Engine::Vector2(0.0f, 1.0f));
    menuRect->SetAnchorMax(Engine::Vector2(0.0f, 1.0f));
    menuRect->SetSizeDelta(Engine::Vector2(140.0f, 140.0f));
    menuRect->SetAnchoredPosition(Gallery::MENU_BUTTON_POSITION);
    SetZ(*menu, -20.0f);
    // The button scales its view to absolute sizes: the icon's own scale sits below it.
    Engine::GameObject* view = Child(*menu, "View");
    Engine::GameObject* icon = Child(*view, "Icon");
    AddSprite(*icon, "gear", Ink(0.9f));
    icon->GetTransform()->SetLocalScale(Engine::Vector3(1.4f, 1.4f, 1.0f));
    auto* menuCollider = menu->AddComponent<Engine::BoxCollider2D>();
    // As large as the button's rect, so the whole square takes the tap and not only the icon.
    menuCollider->SetSize(Engine::Vector2(140.0f, 140.0f));
    menuCollider->SetIsTrigger(true);
    auto* menuButton = menu->AddComponent<ScaleButton>();
    menuButton->Collider = menuCollider;
    menuButton->View = view->GetTransform();
    gallery->_menuButton = menuButton;

    // The root goes first, so Gallery wakes with every reference set above, and the two lists
    // follow once their parent is active. New references belong before this line.
    root->SetActive(true);
    galleryList->GetGameObject()->SetActive(true);
    works->GetGameObject()->SetActive(true);
}

} // namespace

namespace GalleryTemplates {

// Must run before the first Create of a caption or strip, which returns null for an unknown path.
// The paths come from the classes that look them up, so the two sides cannot drift apart. The
// extra true marks the four templates whose builders size their root as a rect transform.
void Register() {
    Engine::SceneManager::RegisterScene(Gallery::SCENE_NAME, BuildGalleryScene);
    Engine::Template::Register(Korrimond::PreviewButton::TEMPLATE, BuildCell, true);
    Engine::Template::Register(PreviewFrames::TEMPLATE, BuildFrames);
    Engine::Template::Register(Korrimond::PreviewButton::PUZZLE_TEMPLATE, BuildPreviewPuzzle);
    Engine::Template::Register(Korrimond::PreviewButton::CLOSED_TEMPLATE, BuildClosedSprite);
    Engine::Template::Register(PreviewNumber::TEMPLATE, BuildNumber);
    Engine::Template::Register(Korrimond::PreviewButton::SOCIAL_LABEL_TEMPLATE, BuildSocialLabel);
    Engine::Template::Register(Korrimond::PreviewButton::VIDEO_LABEL_TEMPLATE, BuildVideoLabel);
    Engine::Template::Register(Korrimond::PreviewButton::NEW_LABEL_TEMPLATE, BuildNewLabel);
    Engine::Template::Register(Korrimond::PreviewButton::UNLOCK_EFFECT_TEMPLATE, BuildUnlockEffect);
    Engine::Template::Register(Korrimond::CategoryCaptionContainer::TEMPLATE, BuildAlbumName, true);
    Engine::Template::Register(PackCaption::TEMPLATE, BuildPackCaption, true);
    Engine::Template::Register(Korrimond::CategoryFrame::TEMPLATE, BuildCategoryFrame, true);
}

} // namespace GalleryTemplates
