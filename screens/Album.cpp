/*
 * Builds the album scene in code and runs it: opening, filling the list, revealing new pictures
 * and closing. Open sends the caller's handler along with the scene load, OnLoaded keeps it, and
 * Close passes it to the unload. AnimateIn rebuilds the list through InitializeScroll and
 * BuildList, which creates the cells, queues a timed sequence for new pictures and then sets the
 * scroll metrics that place the cells. firstImageWithEffectNumber splits seen pictures from new
 * ones and also decides where the scroll starts and how long it runs. RegisterScene must run
 * before Open, which finds the scene by name.
 */
#include "screens/Album.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/app/Screen.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Puzzle.h"
#include "ui/Button.h"
#include "ui/Localized.h"
#include "ui/ScaleButton.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int TITLE_FONT_SIZE = 40;
constexpr int EXIT_FONT_SIZE = 56;
// The canvas keeps the whole 1080 by 1920 reference in view at every aspect.
const Engine::Vector2 REFERENCE_SIZE(1080.0f, 1920.0f);
// The exit button sits above the bottom edge, in the middle.
const Engine::Vector2 EXIT_FROM_BOTTOM(0.0f, 130.0f);
// Used for both the button's rectangle and its collider, so the touch area matches the layout.
const Engine::Vector2 EXIT_SIZE(420.0f, 140.0f);
// The picture of a new artwork starts this large and scales down to 1.
constexpr float APPEAR_START_SCALE = 1.5f;
// The times from here to SCROLL_DELAY are in seconds. SetArtworkData chains the first four into
// one sequence per new picture; SCROLL_DELAY belongs to StartScrollTween.
constexpr float APPEAR_SCALE_TIME = 1.0f;
constexpr float TITLE_DELAY = 0.3f;
constexpr float TITLE_FADE_TIME = 0.4f;
constexpr float EFFECT_HOLD_TIME = 1.2f;
constexpr float SCROLL_DELAY = 0.3f;
// The sparkles: this many sparks round the picture.
constexpr int SPARKS = 8;
// Radius and scale of the even sparks; BuildSparkles shrinks the odd ones to 150 and 1.2.
constexpr float SPARK_RADIUS = 200.0f;
constexpr float SPARK_SCALE = 2.0f;

void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

// Changes only the alpha, so the label keeps whatever colour it was given. A null label is
// accepted.
void SetLabelAlpha(TextLabel* label, float alpha) {
    if (!label) return;
    Engine::Color color = label->Color();
    color.a = alpha;
    label->SetColor(color);
}

// Null when the transform is null or is not a rectangle transform, so callers handling arbitrary
// children test the result.
Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

TextLabel* AddLabel(Engine::Transform* parent, const char* name, float y, int fontSize) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(LABEL_COLOR);
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

// The cell: the picture in the middle, its title below.
void BuildCell(Engine::GameObject& root) {
    // The references set here are what FillCell and SetArtworkData later work through, so a part
    // added to the cell needs its reference filled in here as well.
    auto* cell = root.AddComponent<AlbumCell>();
    if (Engine::RectTransform* rect = AsRect(root.GetTransform())) rect->SetSizeDelta(Album::CELL_SIZE);
    Engine::GameObject* picture = Engine::GameObject::Create("Puzzle");
    picture->GetTransform()->SetParent(root.GetTransform(), false);
    picture->AddComponent<Engine::MeshFilter>();
    picture->AddComponent<Engine::MeshRenderer>();
    cell->puzzle = picture->AddComponent<Puzzle>();
    TextLabel* title = AddLabel(root.GetTransform(), "ArtworkName", AlbumCell::TITLE_Y, TITLE_FONT_SIZE);
    cell->artworkName = title;
    auto* key = title->GetGameObject()->AddComponent<Localized>();
    key->_label = title;
    cell->artworkNameKey = key;
}

// Sparks in a ring round the picture.
void BuildSparkles(Engine::GameObject& root) {
    Engine::Sprite* spark = Ui::WidgetSprite("spark");
    for (int i = 0; i < SPARKS; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Spark");
        object->GetTransform()->SetParent(root.GetTransform(), false);
        // Spreads the sparks evenly over a full turn, 45 degrees apart for 8 of them. Alternating
        // radius and scale by parity gives an outer ring of large sparks and an inner ring of
        // small ones; the z of -1 puts them in front of the picture.
        const float angle = 6.2831853f * static_cast<float>(i) / SPARKS;
        const float radius = SPARK_RADIUS * (i % 2 == 0 ? 1.0f : 0.75f);
        object->GetTransform()->SetLocalPosition(Engine::Vector3(std::cos(angle) * radius, std::sin(angle) * radius, -1.0f));
        const float scale = SPARK_SCALE * (i % 2 == 0 ? 1.0f : 0.6f);
        object->GetTransform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
        object->AddComponent<Engine::SpriteRenderer>()->SetSprite(spark);
    }
}

void BuildAlbumScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("Album");
    // Built switched off, so the album wakes with its references set.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_SIZE);
    scaler->SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    auto* album = root->AddComponent<Album>();
    album->Reset();

    // The scroll view fills the canvas; its content holds the cells' group in the middle.
    // The scroll view wakes with its settings, after the album's object is switched on.
    ScrollView* scroll = ScrollView::CreateFilling(root->GetTransform(), "ScrollView");
    Engine::GameObject* group = Engine::GameObject::CreateUI("ArtworksGroup");
    group->GetTransform()->SetParent(scroll->Content(), false);
    album->scrollView = scroll;
    album->artworksGroup = AsRect(group->GetTransform());

    Engine::GameObject* exit = Engine::GameObject::CreateUI("ExitButton");
    exit->GetTransform()->SetParent(root->GetTransform(), false);
    Engine::RectTransform* exitRect = AsRect(exit->GetTransform());
    // Both anchors sit at the middle of the bottom edge, so the size delta is the button's actual
    // size and the anchored position is measured up from that edge at any screen height.
    exitRect->SetAnchorMin(Engine::Vector2(0.5f, 0.0f));
    exitRect->SetAnchorMax(Engine::Vector2(0.5f, 0.0f));
    exitRect->SetSizeDelta(EXIT_SIZE);
    exitRect->SetAnchoredPosition(EXIT_FROM_BOTTOM);
    // In front of the scrolling pictures.
    exit->GetTransform()->SetLocalPosition(exit->GetTransform()->LocalPosition() + Engine::Vector3(0.0f, 0.0f, -20.0f));
    TextLabel* exitLabel = AddLabel(exit->GetTransform(), "ExitLabel", 0.0f, EXIT_FONT_SIZE);
    // Added without a key on purpose of order: Start gives it EXIT_KEY once the label is awake.
    album->exitLabel = exitLabel->GetGameObject()->AddComponent<Localized>();
    auto* exitCollider = exit->AddComponent<Engine::BoxCollider2D>();
    exitCollider->SetSize(EXIT_SIZE);
    exitCollider->SetIsTrigger(true);
    auto* button = exit->AddComponent<ScaleButton>();
    button->Collider = exitCollider;
    button->View = exitLabel->GetTransform();
    album->exitButton = button;

    root->SetActive(true);
    scroll->GetGameObject()->SetActive(true);
}

// The default scale-down of a new picture: a quick drop that overshoots a little and settles.
std::shared_ptr<Engine::AnimationCurve> DefaultAppearCurve() {
    // The second number of a keyframe is the progress. At 1.08 on the way from scale 1.5 to 1 the
    // picture is at 1.5 - 0.5 * 1.08 = 0.96, slightly too small, and then grows back to 1.
    return std::make_shared<Engine::AnimationCurve>(std::vector<Engine::Keyframe>{
        Engine::Keyframe(0.0f, 0.0f, 0.0f, 3.0f), Engine::Keyframe(0.6f, 1.08f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

// Held as service state and not as a plain static, so the event belongs to the current runtime.
struct AlbumStatics {
    Engine::Event<> onPreClose;
};
AlbumStatics& Statics() { return Engine::ServiceState<AlbumStatics>(); }

} // namespace

// ---- the cell -------------------------------------------------------------------------

void AlbumCell::FillCell(ArtworkData& artwork) {
    // The mesh is read back from the picture after SetMesh, so the edits below go to the picture's
    // mesh and not through the artwork. An empty mesh is neither fitted nor centred, but the title
    // key and cell size are still set.
    if (::Puzzle* picture = puzzle.Get()) {
        picture->SetMaterial(::Puzzle::InstantiateMaterial(Album::ARTWORK_MATERIAL));
        picture->SetMesh(artwork.Mesh());
        if (Engine::Mesh* mesh = picture->Mesh(); mesh && !mesh->Vertices().empty()) {
            picture->Postprocess(PICTURE_SIZE, nullptr, true);
            // The artwork's own origin is at a corner: its copy is moved onto the cell's middle.
            const Engine::Vector3 centre = mesh->Bounds().center;
            // The centre is taken after Postprocess has fitted the picture, so it is in cell
            // units. A picture spanning 0 to 400 has its centre at 200 and ends up spanning -200
            // to 200. Depth is left unchanged, and the bounds are recalculated because the
            // vertices moved.
            std::vector<Engine::Vector3> vertices = mesh->Vertices();
            for (Engine::Vector3& vertex : vertices) vertex = vertex - Engine::Vector3(centre.x, centre.y, 0.0f);
            mesh->SetVertices(std::move(vertices));
            mesh->RecalculateBounds();
        }
    }
    if (Localized* key = artworkNameKey.Get()) key->SetLocalizationKey(artwork.LocalizedKey());
    if (auto* rect = AsRect(GetGameObject()->GetTransform())) rect->SetSizeDelta(Album::CELL_SIZE);
}

// ---- static entry ---------------------------------------------------------------------

Engine::Event<>& Album::OnPreClose() { return Statics().onPreClose; }

// The handler travels inside a std::any as exactly a Cairn::SceneLoadedHandler, the type OnLoaded
// casts back to; wrapping another type here would lose it. Without a scene manager nothing opens
// and the handler is not run.
void Album::Open(Cairn::SceneLoadedHandler onClosed) {
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME, std::any(std::move(onClosed))));
}

void Album::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, BuildAlbumScene);
    Engine::Template::Register(CELL_TEMPLATE, BuildCell, true);
    Engine::Template::Register(SPARKLES_TEMPLATE, BuildSparkles);
}

// ---- the screen -----------------------------------------------------------------------

void Album::Start() {
    SceneScreen::Start();
    // The label takes its key once it is awake, so it keeps its own font size.
    if (Localized* key = exitLabel.Get(); key && key->LocalizationKey().empty()) key->SetLocalizationKey(EXIT_KEY);
}

void Album::OnEnable() {
    SceneScreen::OnEnable();
    // A curve that is already set is kept; the default only fills a gap.
    if (!artworkAppearScale) artworkAppearScale = DefaultAppearCurve();
    if (Button* button = exitButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) {
            ExitButton_OnPressed();
        }));
}

void Album::OnDisable() {
    // Removal goes by the key `this`, not by the function, so an empty lambda is enough to take
    // off the handler added in OnEnable. The key must be the same in both places.
    if (Button* button = exitButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {}));
    SceneScreen::OnDisable();
}

void Album::OnLoaded(const std::any& data) {
    SceneScreen::OnLoaded(data);
    // The pointer form of any_cast yields null for empty or foreign data instead of throwing, and
    // the handler is then left empty.
    const auto* handler = std::any_cast<Cairn::SceneLoadedHandler>(&data);
    onCompleted = handler ? *handler : Cairn::SceneLoadedHandler();
}

void Album::ExitButton_OnPressed() { Close(); }

void Album::Close() {
    if (_closing) return;
    // Set before anything else happens, so a second press while the album is closing does not
    // repeat the haptic or the unload.
    _closing = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // Touch stays off during the way out; the finish step of AnimateOut turns it on again.
    SetActiveTouch(false);
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    scenes->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(GetGameObject()->GetScene(), onCompleted));
}

void Album::AnimateIn(std::function<void()> onDone) {
    // The list is rebuilt before the opening animation is asked for, so the cells already exist
    // when the screen is revealed. Touch comes on only in the finish step, which runs at once when
    // there is no Game.
    InitializeScroll();
    auto finish = [onDone = std::move(onDone)] {
        SetActiveTouch(true);
        if (onDone) onDone();
    };
    if (Game* game = Game::Instance()) game->OpenAnimation(std::move(finish));
    else finish();
}

void Album::AnimateOut(std::function<void()> onDone) {
    // Runs once the closing animation has ended: it starts the opening animation for the screen
    // behind, gives touch back and only then reports completion to the caller.
    auto finish = [onDone = std::move(onDone)] {
        if (Game* game = Game::Instance()) game->OpenAnimation();
        SetActiveTouch(true);
        if (onDone) onDone();
    };
    if (Game* game = Game::Instance()) game->CloseAnimation(std::move(finish), true);
    else finish();
}

void Album::InitializeScroll() {
    if (Engine::RectTransform* group = artworksGroup.Get()) {
        // Taken off the group first, so the rows below count only the new cells.
        while (group->ChildCount() > 0) {
            Engine::Transform* child = group->GetChild(group->ChildCount() - 1);
            child->SetParent(nullptr, false);
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
    // The names are collected afresh from the library on each rebuild. With no library the list is
    // empty, and BuildList still runs so that the metrics describe zero rows.
    artworks.clear();
    if (ArtworksLibrary* library = ArtworksLibrary::Instance())
        for (ArtworkData* artwork : library->GetArtworksSelfCompleted()) artworks.push_back(artwork->Name());
    BuildList();
}

void Album::BuildList() {
    const int count = static_cast<int>(artworks.size());
    StatisticsManager* statistics = StatisticsManager::Instance();
    // The old count must be read before the new one is stored, since it is the index of the first
    // new picture. With 3 shown last time and 5 now, indices 3 and 4 are new; the next opening
    // then treats all 5 as seen.
    firstImageWithEffectNumber = statistics ? statistics->LastShownInAlbumArtworkNumber() : 0;
    if (statistics) statistics->SetLastShownInAlbumArtworkNumber(count);

    Engine::RectTransform* group = artworksGroup.Get();
    const Engine::Template* cellTemplate = Engine::Template::Find(albumCell);
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (group && cellTemplate && library) {
        for (int i = 0; i < count; ++i) {
            ArtworkData* artwork = library->GetArtworkByName(artworks[static_cast<std::size_t>(i)]);
            if (!artwork) continue;
            // New pictures are staggered by their distance from the first new one. With the
            // default times, indices 3 and 4 of the case above get 0.7 and 1.1 seconds, while -1
            // marks a picture seen before.
            const float delay = i >= firstImageWithEffectNumber
                                    ? static_cast<float>(i - firstImageWithEffectNumber) * delayBetweenArtworksEffects + albumAvailabilityTime
                                    : -1.0f;
            Engine::GameObject* object = Engine::GameObject::Instantiate(cellTemplate, group, false);
            AlbumCell* cell = object ? object->GetComponent<AlbumCell>() : nullptr;
            if (!cell) continue;
            object->SetName(artwork->Name());
            cell->FillCell(*artwork);
            SetArtworkData(*cell, delay, i);
        }
    }
    // Rows come from the cells really created, because names the library does not know are passed
    // over above. Adding PICTURES_IN_RAW - 1 rounds up: 5 cells take 3 rows. The last argument
    // asks for the scrolled start only if at least one picture is new.
    const int children = group ? group->ChildCount() : 0;
    SetScrollViewMetrics((children + PICTURES_IN_RAW - 1) / PICTURES_IN_RAW, BOTTOM_OFFSET, true,
                         count - 1 >= firstImageWithEffectNumber);
}

void Album::SetArtworkData(AlbumCell& cell, float delay, int index) {
    ::Puzzle* picture = cell.Puzzle();
    if (!picture) return;
    // Zero counts as seen too, so albumAvailabilityTime has to stay above 0 for the first new
    // picture to take the animated path, which also starts the scroll.
    if (delay <= 0.0f) {
        picture->Fill(false);
        return;
    }
    Engine::Transform* transform = picture->GetGameObject()->GetTransform();
    // The starting state is set now and holds through the delay: picture enlarged and switched
    // off, title present but transparent. The sequence below undoes each of these in turn.
    transform->SetLocalScale(Engine::Vector3(APPEAR_START_SCALE, APPEAR_START_SCALE, APPEAR_START_SCALE));
    picture->GetGameObject()->SetActive(false);
    SetLabelAlpha(cell.ArtworkName(), 0.0f);

    // The steps run later, when the album may be gone or InitializeScroll may have destroyed the
    // cell. They therefore hold references and test them at the moment of use instead of keeping
    // raw pointers.
    const Engine::Ref<Album> self(this);
    const Engine::Ref<::Puzzle> puzzleRef(picture);
    const Engine::Ref<TextLabel> title(cell.ArtworkName());
    // A shared holder, because the sparkles do not exist yet when the lambdas are made: appear
    // fills it and removeEffect reads it. If no sparkles were created it stays empty and nothing
    // is destroyed.
    auto effect = std::make_shared<Engine::Ref<Engine::GameObject>>();
    auto appear = [self, puzzleRef, effect, index] {
        Album* album = self.Get();
        ::Puzzle* shown = puzzleRef.Get();
        if (!album || !shown) return;
        if (const Engine::Template* sparkles = Engine::Template::Find(SPARKLES_TEMPLATE)) {
            Engine::GameObject* made = Engine::GameObject::Instantiate(sparkles, shown->GetGameObject()->GetTransform(), false);
            if (made) {
                made->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
                *effect = made;
            }
        }
        // Only the first new picture starts the scroll, so it runs once for the list. BuildList
        // sets the metrics after queuing these sequences, but the delay puts this test later, when
        // isNeedRunTween already tells whether the list is long enough to scroll.
        if (index == album->firstImageWithEffectNumber && album->isNeedRunTween) album->StartScrollTween();
        // Picks one sound at random from keys; an empty list means a silent reveal and avoids
        // drawing an index from an empty range.
        if (!album->keys.empty())
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySfx(album->keys[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(album->keys.size())))],
                               false, KEY_VOLUME);
        shown->GetGameObject()->SetActive(true);
        shown->Fill(false);
    };
    auto showTitle = [title] {
        TextLabel* label = title.Get();
        if (!label) return;
        // The target is built from the label's colour at this moment, so the fade moves the alpha
        // alone.
        Engine::Color target = label->Color();
        target.a = 1.0f;
        label->RunTween(std::make_shared<Tween::ColorTo>(target, TITLE_FADE_TIME));
    };
    auto removeEffect = [effect] {
        if (Engine::GameObject* made = effect->Get()) Engine::Object::Destroy(made);
    };
    // For a delay of 0.7 the picture appears at 0.7 and is settled at 1.7, the title starts to
    // fade in at 2.0 and is opaque at 2.4, and the sparkles go at 3.6. The title fades in a tween
    // of its own on the label, which is why the last delay includes TITLE_FADE_TIME besides the
    // hold.
    Tween::TransformTargetExtension::RunTween(
        transform, std::make_shared<Tween::Sequence>(
                       std::make_shared<Tween::Delay>(delay), std::make_shared<Tween::InvokeAction<>>(std::move(appear)),
                       std::make_shared<Tween::EaseCurve>(artworkAppearScale ? artworkAppearScale : DefaultAppearCurve(),
                                                          std::make_shared<Tween::ScaleTo>(1.0f, APPEAR_SCALE_TIME)),
                       std::make_shared<Tween::Delay>(TITLE_DELAY), std::make_shared<Tween::InvokeAction<>>(std::move(showTitle)),
                       std::make_shared<Tween::Delay>(TITLE_FADE_TIME + EFFECT_HOLD_TIME),
                       std::make_shared<Tween::InvokeAction<>>(std::move(removeEffect))));
}

namespace {

// The content's local y for a list position measured from the list's middle (-height / 2 is
// the top of the list, +height / 2 its end): the scroll view keeps its content centred, so
// the list's positions map onto the range the view allows.
float ContentY(float listPosition, float listHeight, float contentHeight, float screenHeight) {
    // An empty list has no positions to map, and the division below needs a height above 0.
    if (listHeight <= 0.0f) return 0.0f;
    // Half of what sticks out beyond the screen is the furthest the centred content may move
    // either way. A list of 2510 on a screen of 1920 gives 295, so its top maps to -295, its
    // middle to 0 and its end to 295. Content no taller than the screen gives 0.
    const float maxOffset = std::max(contentHeight - screenHeight, 0.0f) * 0.5f;
    return listPosition / listHeight * 2.0f * maxOffset;
}

// Converts the screen's pixel height to canvas units, the unit of the cell sizes. A 540 by 960
// screen has a scale of 0.5 against the reference and so counts as 1920 high.
float CanvasScreenHeight(Engine::GameObject* root) {
    float scale = 1.0f;
    if (auto* scaler = root->GetComponent<Engine::CanvasScaler>())
        scale = scaler->ComputeScaleFactor(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    // Written as a negation so that a scale that is not a number is replaced by 1 as well as zero
    // and negative ones, before it is used as a divisor.
    if (!(scale > 0.0f)) scale = 1.0f;
    return static_cast<float>(Engine::Screen::Height()) / scale;
}

} // namespace

// Needs totalOffset to be up to date, so SetScrollViewMetrics sets that first. Positions are
// measured from the content's middle: with a content height of 2510, index 0 lies at (-225, 1005)
// and index 3, in row 1 and column 1, at (225, 505). A short list uses the screen height instead,
// which keeps its first row at the top.
void Album::PlaceCell(Engine::RectTransform& cell, int index) const {
    const float contentHeight = std::max(totalOffset.y, CanvasScreenHeight(GetGameObject()));
    const int row = index / PICTURES_IN_RAW, column = index % PICTURES_IN_RAW;
    const float x = (static_cast<float>(column) - (PICTURES_IN_RAW - 1) * 0.5f) * CELL_SIZE.x;
    const float y = contentHeight * 0.5f - (static_cast<float>(row) + 0.5f) * CELL_SIZE.y;
    cell.SetLocalPosition(Engine::Vector3(x, y, 0.0f));
}

void Album::SetScrollViewMetrics(int rowCount, float bottomDelta, bool reset, bool scrollDown) {
    rows = rowCount;
    // The height of the list alone, without stretching to the screen: 3 rows give 3 * 500 + 10 =
    // 1510. The content's own height, below, is never less than the screen's.
    totalOffset = Engine::Vector2(0.0f, std::max(CELL_SIZE.y * static_cast<float>(rowCount) + bottomDelta, 0.0f));
    const float screenHeight = CanvasScreenHeight(GetGameObject());
    const float contentHeight = std::max(totalOffset.y, screenHeight);
    ScrollView* view = scrollView.Get();
    Engine::RectTransform* content = view ? view->Content() : nullptr;
    if (content) content->SetSizeDelta(Engine::Vector2(totalOffset.x, contentHeight));
    // A list shorter than the screen has nowhere to scroll, so both the scrolled start and the
    // later tween are called off.
    if (totalOffset.y < screenHeight) {
        isNeedRunTween = false;
        scrollDown = false;
    }
    if (Engine::RectTransform* group = artworksGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (Engine::RectTransform* cell = AsRect(group->GetChild(i))) PlaceCell(*cell, i);
    // Without a reset the cells are laid out anew but the content keeps its scroll position.
    if (!reset || !content) return;
    float listPosition = -totalOffset.y * 0.5f;
    if (scrollDown && rowCount > 0) {
        // k is a position in rows, counted from the top, at which the view starts when new
        // pictures are coming. If 3 pictures were seen before, k is 1 + 1 = 2; in a list of 5 rows
        // and height 2510 that is list position 1004 - 1255 = -251, which ContentY turns into
        // about -59 on a screen of 1920.
        const int k = firstImageWithEffectNumber / 2 + (firstImageWithEffectNumber > 1 ? 1 : 0);
        listPosition = totalOffset.y * (static_cast<float>(k) / static_cast<float>(rowCount)) - totalOffset.y * 0.5f;
    }
    content->SetLocalPosition(Engine::Vector3(0.0f, ContentY(listPosition, totalOffset.y, contentHeight, screenHeight), 0.0f));
}

void Album::StartScrollTween() {
    ScrollView* view = scrollView.Get();
    Engine::RectTransform* content = view ? view->Content() : nullptr;
    if (!content) return;
    const float screenHeight = CanvasScreenHeight(GetGameObject());
    const float contentHeight = std::max(totalOffset.y, screenHeight);
    // The end of the list, so the tween finishes with the last row in view wherever
    // SetScrollViewMetrics placed the start.
    const float target = ContentY(totalOffset.y * 0.5f, totalOffset.y, contentHeight, screenHeight);
    // Equals the time between the first and the last new picture appearing: 5 pictures with the
    // first new one at index 3 give 0.4 seconds. A single new picture gives 0, and the lower bound
    // keeps the duration from going negative.
    const float duration =
        std::max(delayBetweenArtworksEffects * static_cast<float>(static_cast<int>(artworks.size()) - firstImageWithEffectNumber - 1), 0.0f);
    Tween::TransformTargetExtension::RunTween(
        content, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(SCROLL_DELAY),
                                                   std::make_shared<Tween::PositionTo>(Engine::Vector3(0.0f, target, 0.0f), duration,
                                                                                       Engine::Space::Self)));
}
