/*
 * Builds and runs a gallery cell from an artwork's state: SetArtworkData picks the child to show,
 * sizes the cell and ends in UpdateData, which adds or removes the small labels. _data carries the
 * artwork and its saved state from there to the tap, where TrySwitchToGameplay checks the lock and
 * SwitchToGameplay hands it to Gameplay::Switch. _isLocked gates both the labels and the tap, so
 * it has to be set before either is reached. The reveal and the unlock run as tweens whose
 * callbacks hold an Engine::Ref to the cell and look it up again when they fire. SetArtworkData
 * must come first, since the later steps return early or do little without an artwork.
 */
#include "screens/gallery/PreviewButton.h"

#include <algorithm>
#include <string>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/actions/RotationActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/VideoLabel.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/Puzzle.h"
#include "screens/Gallery.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/Button.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr float FRAMES_Z = 0.6f;
// The reveal's times add up along one sequence: the picture appears at 0.4 s, reaches full size at
// 1.4 s, when the wave starts, and the sparkles go at 2.9 s.
constexpr float REVEAL_DELAY = 0.4f;
constexpr float REVEAL_START_SCALE = 1.5f;
constexpr float REVEAL_SCALE_TIME = 1.0f;
constexpr float REVEAL_EFFECT_HOLD = 1.5f;
constexpr float LABEL_GROW_TIME = 0.3f;
constexpr float UNLOCK_FADE_TIME = 0.3f;
constexpr float UNLOCK_NUMBER_TIME = 0.3f;
constexpr float PRESSED_TURN = 180.0f, PRESSED_TURN_TIME = 2.0f;
constexpr float IDLE_TURN = 90.0f, IDLE_TURN_TIME = 1.0f;

// Gives null both for a null transform and for one that is not a rect, so callers test the result
// once.
Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

void PlaySfx(const char* path, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(path, false, volume);
}

// Takes the reference itself so that it ends up null whether or not the object was still alive; a
// repeated call then does nothing.
void DestroyObject(Engine::Ref<Engine::GameObject>& object) {
    if (Engine::GameObject* alive = object.Get()) Engine::Object::Destroy(alive);
    object.Reset(nullptr);
}

// Holds the event that belongs to the cells as a group: a listener subscribes once and hears a
// start from whichever cell was tapped.
struct CellStatics {
    Engine::Event<> onSwitchToGameplay;
};
CellStatics& Statics() { return Engine::ServiceState<CellStatics>(); }

// The default ease of the reveal's scale: a quick drop that overshoots a little and settles.
std::shared_ptr<Engine::AnimationCurve> DefaultAppearCurve() {
    // The value is the fraction of the way from the start scale to 1. At time 0.6 it is 1.08, so
    // the picture is at 1.5 + 1.08 * (1 - 1.5) = 0.96, slightly too small, before it returns to 1.
    return std::make_shared<Engine::AnimationCurve>(std::vector<Engine::Keyframe>{
        Engine::Keyframe(0.0f, 0.0f, 0.0f, 3.0f), Engine::Keyframe(0.6f, 1.08f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

} // namespace

// ---- frames ---------------------------------------------------------------------------

void PreviewFrames::Rotate(bool pressed) {
    Engine::SpriteRenderer* frame0 = _frame0.Get();
    Engine::SpriteRenderer* frame1 = _frame1.Get();
    // Both frames turn or neither does, as a single turning frame would break the mirrored pair.
    if (!frame0 || !frame1) return;
    const float angle = pressed ? PRESSED_TURN : IDLE_TURN;
    const float duration = pressed ? PRESSED_TURN_TIME : IDLE_TURN_TIME;
    // RotationBy is relative, so a further call turns the frames on from the angle they have
    // instead of returning them to a fixed one.
    Tween::TransformTargetExtension::RunTween(frame0->GetTransform(),
                                              std::make_shared<Tween::RotationBy>(Engine::Vector3(0.0f, 0.0f, angle), duration));
    Tween::TransformTargetExtension::RunTween(frame1->GetTransform(),
                                              std::make_shared<Tween::RotationBy>(Engine::Vector3(0.0f, 0.0f, -angle), duration));
}

void PreviewFrames::SetLayer(int layerNumber) {
    GetGameObject()->SetLayer(layerNumber);
    if (Engine::SpriteRenderer* frame = _frame0.Get()) frame->GetGameObject()->SetLayer(layerNumber);
    if (Engine::SpriteRenderer* frame = _frame1.Get()) frame->GetGameObject()->SetLayer(layerNumber);
}

// ---- number ---------------------------------------------------------------------------

void PreviewNumber::SetNumber(int number) {
    const std::string digits = std::to_string(number);
    // Guards both ends: 7 on three places writes one place, and 1234 on three places writes 1, 2
    // and 3 and drops the last digit.
    const std::size_t shown = std::min(numberSprites.size(), digits.size());
    for (std::size_t i = 0; i < shown; ++i) {
        Engine::SpriteRenderer* place = numberSprites[i].Get();
        // A missing sprite is skipped but still uses up its digit, so the digits after it keep
        // their own places.
        if (!place) continue;
        place->GetGameObject()->SetActive(true);
        place->SetSprite(Ui::WidgetSprite(std::string(1, digits[i])));
    }
    // The choice goes by the length of the number, not by the count of places written. The
    // negative values pull the 440 wide places together: two digits stand 440 - 350 = 90 apart,
    // three stand 440 - 313 = 127 apart.
    _spacing = digits.size() == 2 ? -350.0f : digits.size() == 3 ? -313.0f : 0.0f;
    // Has to follow both the activation of the places and the new spacing, because the layout is
    // computed from them.
    Arrange();
}

// Lays out whatever places are active, not just those the last SetNumber wrote. Two places with a
// step of 90 land at x = -45 and 45; three with a step of 127 land at -127, 0 and 127. y and z are
// kept.
void PreviewNumber::Arrange() {
    std::vector<Engine::Transform*> active;
    for (const auto& place : numberSprites)
        if (Engine::SpriteRenderer* sprite = place.Get(); sprite && sprite->GetGameObject()->ActiveSelf())
            active.push_back(sprite->GetTransform());
    const float step = PLACE_WIDTH + _spacing;
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned value; the loop then has nothing to move.
    const float first = -step * static_cast<float>(static_cast<int>(active.size()) - 1) * 0.5f;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const Engine::Vector3 position = active[i]->LocalPosition();
        active[i]->SetLocalPosition(Engine::Vector3(first + step * static_cast<float>(i), position.y, position.z));
    }
}

void PreviewNumber::ShowNumbers(int galleryNumber, float duration, std::function<void()> callback) {
    SetNumber(galleryNumber);
    // The fades share one callback through this pointer, so the first to take it leaves it empty
    // for the rest.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    for (const auto& place : numberSprites) {
        Engine::SpriteRenderer* sprite = place.Get();
        // Places that are hidden, disabled or under an inactive parent get no fade and keep their
        // colour, so the number's object should be active before this is called.
        if (!sprite || !sprite->GetGameObject()->ActiveInHierarchy() || !sprite->Enabled()) continue;
        Engine::Color colour = sprite->GetColor();
        // Remembered before the alpha is cleared, so a sprite that was half transparent fades back
        // to 0.5 and not to 1.
        const float opacity = colour.a;
        colour.a = 0.0f;
        sprite->SetColor(colour);
        Tween::SpriteRendererTargetExtension::RunTween(
            sprite, std::make_shared<Tween::Sequence>(std::make_shared<Tween::OpacityTo>(opacity, duration),
                                                      std::make_shared<Tween::InvokeAction<>>([pending] {
                                                          // The first fade to end calls back; the others find it spent.
                                                          std::function<void()> once = std::exchange(*pending, {});
                                                          if (once) once();
                                                      })));
    }
}

namespace Korrimond {

// ---- creation -------------------------------------------------------------------------

Engine::Event<>& PreviewButton::OnSwitchToGameplay() { return Statics().onSwitchToGameplay; }

PreviewButton* PreviewButton::Create(Engine::Transform* parent) {
    // An unknown template and an instance without this component both end in null, so the caller
    // has one case to test.
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
    return object ? object->GetComponent<PreviewButton>() : nullptr;
}

Engine::RectTransform* PreviewButton::CreatePlaceholder(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("placeHolder");
    object->GetTransform()->SetParent(parent, false);
    return AsRect(object->GetTransform());
}

void PreviewButton::Awake() {
    // A button set by the template wins; the lookup on the cell's own object is a fallback.
    if (!_button) _button = GetGameObject()->GetComponent<Button>();
    if (Button* button = _button.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType(this, &PreviewButton::OnButtonPressed));
}

void PreviewButton::OnDestroy() {
    // The delegates are rebuilt from the same object and method they were added with. Both refer
    // to this cell by plain pointer, so an entry left behind would call into a destroyed cell.
    if (Button* button = _button.Get()) button->OnPressed.Remove(Button::ButtonEvent::DelegateType(this, &PreviewButton::OnButtonPressed));
    // The subscription exists only while a reveal's sparkles do; it is removed here without asking
    // whether there is one.
    Gallery::OnTransitionStart().Remove(Engine::Event<>::DelegateType(this, &PreviewButton::DestroyIdleEffect));
}

void PreviewButton::OnButtonPressed(Button*, const EventArgs&) { TrySwitchToGameplay(); }

// The common way to make a part of the cell: the instance goes under the cell's own transform and
// position is local to it. The result is null when the template is missing, so callers that use
// the child test it first.
Engine::GameObject* PreviewButton::MakeChild(const char* path, const Engine::Vector3& position) {
    const Engine::Template* source = Engine::Template::Find(path);
    if (!source) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, GetGameObject()->GetTransform(), false);
    if (object) object->GetTransform()->SetLocalPosition(position);
    return object;
}

// ---- building -------------------------------------------------------------------------

void PreviewButton::SetArtworkData(::ArtworkData* artwork, int index, bool isLocked, int artworksToUnlock) {
    if (!artwork) return;
    ArtworkStateData& state = artwork->CachedStateData();
    // Read once here, since it decides both which child is made and, further down, how it is
    // shown. Completeness is tested before bundle and lock, so a finished artwork shows its
    // picture even when isLocked is true.
    const bool complete = state.IsComplete();
    const bool bundle = artwork->IsPartOfBundle();
    const Engine::Vector3 centre(0.0f, 0.0f, 0.0f);

    if (complete) {
        if (Engine::GameObject* made = MakeChild(PUZZLE_TEMPLATE, centre)) {
            _puzzle = made->GetComponent<::Puzzle>();
            if (::Puzzle* preview = _puzzle.Get()) preview->SetMaterial(::Puzzle::InstantiateMaterial(ARTWORK_MATERIAL));
        }
    } else if (bundle || isLocked) {
        if (Engine::GameObject* made = MakeChild(CLOSED_TEMPLATE, centre)) {
            lockedSprite = made->GetComponent<Engine::SpriteRenderer>();
            // A bundle artwork reuses the closed child with another sprite, so lockedSprite being
            // set does not by itself mean that the cell is locked.
            if (bundle && lockedSprite) lockedSprite->SetSprite(Ui::WidgetSprite(BUNDLE_SPRITE));
        }
    } else {
        if (Engine::GameObject* made = MakeChild(PreviewNumber::TEMPLATE, centre)) previewNumber = made->GetComponent<PreviewNumber>();
        // An open cell shows its number in place of the closed sprite, so one that is already
        // referenced is destroyed and the reference cleared.
        if (Engine::SpriteRenderer* closed = lockedSprite.Get()) Engine::Object::Destroy(closed->GetGameObject());
        lockedSprite.Reset(nullptr);
    }

    artworksCountTounlock = artworksToUnlock;
    CreateFrame();
    // The stored number is 1-based: index 0 becomes 1, and the -1 of a bundle artwork becomes 0.
    // PlayUnlock later reads it as the number to show.
    artwork->indexInGallery = index + 1;
    _data = std::make_shared<GameplayData>();
    _data->ArtworkData = artwork;
    // The state is shared, not looked up again by name: the match receives this same object
    // through _data.
    _data->ArtworkStateData = artwork->SharedStateData();
    GetGameObject()->SetName(artwork->Name());

    if (::Puzzle* preview = _puzzle.Get()) {
        preview->SetMesh(artwork->Mesh());
        // A missing or empty mesh has no bounds to centre on, so both the scaling and the shift
        // are skipped.
        if (Engine::Mesh* mesh = preview->Mesh(); mesh && !mesh->Vertices().empty()) {
            preview->Postprocess(Gallery::PUZZLE_PREVIEW_SIZE, nullptr, true);
            // The artwork's origin is at a corner: its copy is moved onto the cell's middle.
            const Engine::Vector3 middle = mesh->Bounds().center;
            // With a centre of (300, 200), a vertex at (0, 0) moves to (-300, -200) and one at
            // (600, 400) to (300, 200). z is left alone. The bounds are recalculated afterwards
            // because the old ones still describe the place before the shift.
            std::vector<Engine::Vector3> vertices = mesh->Vertices();
            for (Engine::Vector3& vertex : vertices) vertex = vertex - Engine::Vector3(middle.x, middle.y, 0.0f);
            mesh->SetVertices(std::move(vertices));
            mesh->RecalculateBounds();
        }
    }

    // Must be stored before UpdateData at the end, which returns early for a closed cell.
    _isLocked = isLocked;
    if (Engine::RectTransform* rect = AsRect(GetGameObject()->GetTransform())) rect->SetSizeDelta(Gallery::CELL_SIZE);
    // The touch area is set to the same size as the rect, so that taps match the visible cell.
    if (Button* button = _button.Get())
        if (auto* box = dynamic_cast<Engine::BoxCollider2D*>(button->Collider.Get())) box->SetSize(Gallery::CELL_SIZE);

    // The reveal needs a picture, and _puzzle is made for a complete artwork. If the flag is set
    // without one, the ordinary branches below decide.
    if (artwork->isNeedShowUnlockAnimation && _puzzle) {
        PlayReveal();
    } else if (complete) {
        if (::Puzzle* preview = _puzzle.Get()) preview->Fill(false);
    } else if (isLocked) {
        if (Engine::SpriteRenderer* closed = lockedSprite.Get()) closed->GetGameObject()->SetActive(true);
    } else if (!bundle) {
        if (PreviewNumber* number = previewNumber.Get()) {
            number->SetNumber(index + 1);
            number->GetGameObject()->SetActive(true);
        }
    }
    // Runs last, when the lock and the artwork are in place. The labels come at full size, because
    // a cell that is being built should not animate them.
    UpdateData(false, true);
}

void PreviewButton::CreateFrame() {
    // A second SetArtworkData on the same cell keeps the frames it has.
    if (Frames) return;
    if (Engine::GameObject* made = MakeChild(PreviewFrames::TEMPLATE, Engine::Vector3(0.0f, 0.0f, FRAMES_Z)))
        Frames = made->GetComponent<PreviewFrames>();
}

void PreviewButton::PlayReveal() {
    ::Puzzle* preview = _puzzle.Get();
    if (!preview) return;
    // Cleared at the start and not at the end, so a cell rebuilt for this artwork during the
    // reveal shows the finished picture directly.
    if (::ArtworkData* artwork = ArtworkData()) artwork->isNeedShowUnlockAnimation = false;
    preview->SetMaterial(::Puzzle::InstantiateMaterial(ARTWORK_MATERIAL));
    Engine::Transform* transform = preview->GetGameObject()->GetTransform();
    // The start scale is set while the picture is about to be hidden, so the first visible frame
    // is already the enlarged one.
    transform->SetLocalScale(Engine::Vector3(REVEAL_START_SCALE, REVEAL_START_SCALE, REVEAL_START_SCALE));
    preview->GetGameObject()->SetActive(false);

    // The steps run up to seconds later, when the cell may be gone. They keep this reference in
    // place of a plain this and do nothing once it gives null.
    const Engine::Ref<PreviewButton> self(this);
    auto appear = [self] {
        PreviewButton* cell = self.Get();
        ::Puzzle* shown = cell ? cell->_puzzle.Get() : nullptr;
        if (!shown) return;
        if (Engine::GameObject* sparkles = cell->MakeChild(SPARKLES_TEMPLATE, Engine::Vector3(0.0f, 0.0f, 0.0f))) {
            cell->idleEffect = sparkles;
            // The sparkles never outlive the gallery's leaving.
            Gallery::OnTransitionStart().Add(Engine::Event<>::DelegateType(cell, &PreviewButton::DestroyIdleEffect));
        }
        PlaySfx(Engine::Random::Value() < 0.5f ? REVEAL_SFX_1 : REVEAL_SFX_2, REVEAL_VOLUME);
        // The picture is shown and filled in the same step as the sparkles and the sound, so that
        // the three start together.
        shown->GetGameObject()->SetActive(true);
        shown->Fill(false);
    };
    auto wave = [self] {
        if (PreviewButton* cell = self.Get())
            if (::Puzzle* shown = cell->_puzzle.Get()) shown->InvokeWave(0, {});
    };
    auto removeEffect = [self] {
        if (PreviewButton* cell = self.Get()) cell->DestroyIdleEffect();
    };
    // The order of the sequence matters: the picture must be active before it is scaled, and the
    // wave waits until the scaling has ended. A curve set in the template replaces the default
    // one.
    Tween::TransformTargetExtension::RunTween(
        transform,
        std::make_shared<Tween::Sequence>(
            std::make_shared<Tween::Delay>(REVEAL_DELAY), std::make_shared<Tween::InvokeAction<>>(std::move(appear)),
            std::make_shared<Tween::EaseCurve>(artworkAppearScale ? artworkAppearScale : DefaultAppearCurve(),
                                               std::make_shared<Tween::ScaleTo>(1.0f, REVEAL_SCALE_TIME)),
            std::make_shared<Tween::InvokeAction<>>(std::move(wave)), std::make_shared<Tween::Delay>(REVEAL_EFFECT_HOLD),
            std::make_shared<Tween::InvokeAction<>>(std::move(removeEffect))));
}

void PreviewButton::DestroyIdleEffect() {
    // Called both by the end of the reveal and by the gallery's transition, whichever comes first.
    // Unsubscribing first means the event holds no entry for sparkles that are gone, and a second
    // call finds nothing to destroy.
    Gallery::OnTransitionStart().Remove(Engine::Event<>::DelegateType(this, &PreviewButton::DestroyIdleEffect));
    DestroyObject(idleEffect);
}

// ---- labels ---------------------------------------------------------------------------

void PreviewButton::UpdateData(bool isOpen, bool immediately) {
    ::ArtworkData* artwork = ArtworkData();
    // isOpen lets a caller pass the lock check, as PlayUnlock does when it refreshes the labels of
    // a cell it has just opened.
    if (!artwork || (_isLocked && !isOpen)) return;
    ArtworkStateData& state = artwork->CachedStateData();
    switch (artwork->Type()) {
    case ArtworkType::Subscribe:
    // Both kinds of social artwork share one label, shown until the artwork is open.
    case ArtworkType::Like:
        if (!state.IsOpen())
            SetSocialLink(immediately);
        else
            DestroyObject(_socialLinkLabel);
        break;
    case ArtworkType::Video:
        if (!state.IsOpen()) {
            SetVideoLabel(artwork, immediately);
        } else if (::VideoLabel* label = _videoLabel.Get()) {
            Engine::Object::Destroy(label->GetGameObject());
            _videoLabel.Reset(nullptr);
        }
        break;
    default:
        break;
    }
    // The new label needs an artwork that is open, unfinished and still marked new; as soon as one
    // of these fails, the next refresh removes it. An existing label is kept, so repeated
    // refreshes do not stack copies.
    if (state.IsOpen() && !state.IsComplete() && state.IsNew()) {
        if (!_newLabel) ActivateNewLabel();
    } else {
        DestroyObject(_newLabel);
    }
}

namespace {
void GrowIn(Engine::GameObject* label, bool immediately) {
    // When immediately is set the label keeps the scale of its template; otherwise it starts from
    // 0 and grows to 1 in 0.3 s.
    if (!label || immediately) return;
    Engine::Transform* transform = label->GetTransform();
    transform->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    Tween::TransformTargetExtension::RunTween(transform, std::make_shared<Tween::ScaleTo>(1.0f, LABEL_GROW_TIME));
}
} // namespace

void PreviewButton::SetSocialLink(bool immediately) {
    if (_socialLinkLabel) return;
    Engine::GameObject* made = MakeChild(SOCIAL_LABEL_TEMPLATE, BASIC_LABEL_POS);
    _socialLinkLabel = made;
    GrowIn(made, immediately);
}

void PreviewButton::SetVideoLabel(::ArtworkData* artwork, bool immediately) {
    // The label is made once, but the counter below is set on each call, so a refresh also brings
    // an existing label up to date.
    if (!_videoLabel) {
        Engine::GameObject* made = MakeChild(VIDEO_LABEL_TEMPLATE, BASIC_LABEL_POS);
        if (!made) return;
        _videoLabel = made->GetComponent<::VideoLabel>();
        GrowIn(made, immediately);
    }
    if (::VideoLabel* label = _videoLabel.Get()) label->SetCounter(artwork->Cost(), artwork);
}

void PreviewButton::ActivateNewLabel() { _newLabel = MakeChild(NEW_LABEL_TEMPLATE, NEW_LABEL_POS); }

// ---- opening and starting -------------------------------------------------------------

void PreviewButton::PlayUnlock() {
    ::ArtworkData* artwork = ArtworkData();
    // Only a closed cell opens: an open one already shows its number or its bundle mark.
    if (_isLocked && artwork && !artwork->CachedStateData().IsComplete()) {
        if (Engine::SpriteRenderer* closed = lockedSprite.Get()) {
            Engine::Color faded = closed->GetColor();
            // Only the alpha changes, so the sprite fades in its own colour. The object itself
            // stays, now invisible.
            faded.a = 0.0f;
            Tween::SpriteRendererTargetExtension::RunTween(closed, std::make_shared<Tween::ColorTo>(faded, UNLOCK_FADE_TIME));
        }
        if (Engine::GameObject* made = MakeChild(PreviewNumber::TEMPLATE, Engine::Vector3(0.0f, 0.0f, 0.0f))) {
            previewNumber = made->GetComponent<PreviewNumber>();
            // Activated before ShowNumbers, which skips digits that are not active in the
            // hierarchy.
            made->SetActive(true);
        }
        MakeChild(UNLOCK_EFFECT_TEMPLATE, Engine::Vector3(0.0f, 0.0f, -1.0f));
        if (PreviewNumber* number = previewNumber.Get()) {
            const Engine::Ref<PreviewButton> self(this);
            number->ShowNumbers(artwork->indexInGallery, UNLOCK_NUMBER_TIME, [self] {
                // The labels wait for the number's fade, and with immediately false they grow in.
                if (PreviewButton* cell = self.Get()) cell->UpdateData(true, false);
            });
        }
    }
    // Set at once, not when the fades end: a tap during the animation already starts the match,
    // and a second PlayUnlock does not replay it.
    _isLocked = false;
}

void PreviewButton::TrySwitchToGameplay() {
    // Touch is switched off before the checks, so no second tap can arrive while this one is
    // handled. It is switched on again here only when no match starts.
    SetActiveTouch(false);
    PlaySfx(TAP_SFX, TAP_VOLUME);
    ::ArtworkData* artwork = ArtworkData();
    // A complete artwork can be played again even while its cell is locked.
    if (artwork && (!_isLocked || artwork->CachedStateData().IsComplete())) {
        // Listeners hear of the start before the switch, while the gallery is still there.
        SendStartEvent(Result::Started);
        SwitchToGameplay();
        return;
    }
    SetActiveTouch(true);
}

void PreviewButton::SwitchToGameplay() {
    ::ArtworkData* artwork = ArtworkData();
    if (!artwork) return;
    if (PreviewFrames* frames = Frames.Get()) frames->Rotate(true);
    ::CurrentArtworkData& current = Player::Instance().CurrentArtworkData;
    // The player's current artwork and the event come before Gameplay::Switch, so both are settled
    // by the time the switch begins.
    current.Name = artwork->Name();
    current.Category = _galleryCategory;
    OnSwitchToGameplay().Invoke();
    // Read before the switch: the list is still in place.
    const float position = GetScrollPositionY();
    Gameplay::Switch(GetGameObject()->GetScene(), _data);
    CustomPlayerPrefs::SetFloat(Gallery::LAST_POSITION_KEY, position);
}

float PreviewButton::GetScrollPositionY() const {
    Engine::RectTransform* cell = AsRect(GetGameObject()->GetTransform());
    Engine::RectTransform* row = cell ? AsRect(cell->Parent()) : nullptr;
    if (!cell || !row) return 0.0f;
    // For a row at y = -600 with a height of 400 and a cell at -100 this gives -600 + 200 - 100 =
    // -500. A cell whose parent is not a rect gives 0.
    return row->AnchoredPosition().y + row->SizeDelta().y * 0.5f + cell->AnchoredPosition().y;
}

Engine::Routine PreviewButton::FillPuzzle() {
    ::Puzzle* preview = _puzzle.Get();
    if (!preview) co_return;
    // The routine works on its own list and raises one entry per frame: after step i, entries 0 to
    // i stand at 1 and the rest keep the progress they began with.
    std::vector<float> progress = preview->GetProgress();
    const Engine::Ref<::Puzzle> target(preview);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        ::Puzzle* alive = target.Get();
        // The preview can be destroyed between two frames, so it is looked up again after each
        // wait and the routine ends when it is gone.
        if (!alive) co_return;
        progress[i] = 1.0f;
        Engine::Debug::Log("i = " + std::to_string(i));
        alive->Fill(true);
        alive->ApplyProgress(progress);
        co_await Engine::WaitForEndOfFrame();
    }
}

} // namespace Korrimond
