// One artwork cell of the gallery: the finished picture, the gallery number or the closed
// sprite by the artwork's state, two turning frames, the small social, video and new labels,
// the reveal of a freshly completed artwork, the opening of a closed cell, and the tap that
// starts the match. Also the cell's two small parts, its frames and its number.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/GameplayData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
class SpriteRenderer;
class Transform;
} // namespace Engine
class ArtworkData;
class Button;
struct EventArgs;
class Puzzle;
class VideoLabel;

// The two decorative frames of a cell, turning in opposite directions.
class PreviewFrames : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/PreviewFrames";

    Engine::Ref<Engine::SpriteRenderer> _frame0;
    Engine::Ref<Engine::SpriteRenderer> _frame1;

    // Only with both frames: _frame0 turns by +angle and _frame1 by -angle about z, no
    // easing; 180 degrees in 2 s when pressed, else 90 degrees in 1 s.
    void Rotate(bool pressed);
    // The frames' object and both frames go onto that render layer.
    void SetLayer(int layerNumber);
};

// The gallery number of a cell, one digit sprite per place.
class PreviewNumber : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/PreviewButtonPrefabs/Number";
    // Width of one digit place; places stand this far apart plus the spacing.
    static constexpr float PLACE_WIDTH = 440.0f;

    // One sprite per digit place, left to right; each shows the sprite named after its digit.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> numberSprites;

    // Shows the decimal digits of number on the first places (as many as there are both
    // places and digits; later places are left as they are), and sets the spacing: -350 for
    // two digits, -313 for three, 0 for any other length.
    void SetNumber(int number);
    // SetNumber, then fades every active digit in from 0 to its opacity over duration; the
    // first fade to finish calls callback, once.
    void ShowNumbers(int galleryNumber, float duration, std::function<void()> callback);

    float Spacing() const { return _spacing; }

private:
    // Centres the active places along x with the current spacing.
    void Arrange();

    float _spacing = 0.0f;
};

namespace Korrimond {

// One artwork cell, made from the template "Prefabs/Gallery/PreviewButton".
class PreviewButton : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/PreviewButton";
    static constexpr const char* PUZZLE_TEMPLATE = "Prefabs/Gallery/PreviewButtonPrefabs/Puzzle";
    static constexpr const char* CLOSED_TEMPLATE = "Prefabs/Gallery/PreviewButtonPrefabs/ClosedSprite";
    static constexpr const char* SOCIAL_LABEL_TEMPLATE = "Prefabs/Gallery/SocialLabel";
    static constexpr const char* VIDEO_LABEL_TEMPLATE = "Prefabs/Gallery/VideoLabel";
    static constexpr const char* NEW_LABEL_TEMPLATE = "Prefabs/Gallery/NewLabel2";
    static constexpr const char* SPARKLES_TEMPLATE = "Effects/FX_DMScreen_sparkles_VIP";
    static constexpr const char* UNLOCK_EFFECT_TEMPLATE = "Effects/FX_CollectionScreen_unlock_puzzle";
    static constexpr const char* ARTWORK_MATERIAL = "Materials/Artwork";
    static constexpr const char* BUNDLE_SPRITE = "ui_bonus";
    static constexpr const char* TAP_SFX = "Audio/SFX/corvatto_transition_whoosh";
    static constexpr const char* REVEAL_SFX_1 = "Audio/SFX/gallery_1";
    static constexpr const char* REVEAL_SFX_2 = "Audio/SFX/gallery_2";
    static constexpr float TAP_VOLUME = 2.0f;
    static constexpr float REVEAL_VOLUME = 0.3f;
    static constexpr Engine::Vector3 NEW_LABEL_POS{-181.0f, 173.0f, 0.0f};
    static constexpr Engine::Vector3 BASIC_LABEL_POS{176.0f, -176.0f, 0.0f};

    // What a tap did.
    enum class Result { NotEnoughGems = 0, Started = 4 };
    using PressedHandler = Engine::Delegate<void(Result)>;
    using ButtonDeleteHandler = Engine::Delegate<void(::ArtworkData*)>;

    // Instantiates the cell template under parent; null without the template.
    static PreviewButton* Create(Engine::Transform* parent);
    // A new object "placeHolder" with a rect, under parent.
    static Engine::RectTransform* CreatePlaceholder(Engine::Transform* parent);

    // Raised with Started when a tap starts a match.
    Engine::Event<Result> TriedToStart;
    // Can be subscribed to; nothing raises it.
    Engine::Event<::ArtworkData*> Deleted;
    // Raised on every start of a match from a cell.
    static Engine::Event<>& OnSwitchToGameplay();

    // Builds the cell for the artwork: finished (preview), open (number, or nothing for a
    // bundle artwork) or closed (closed sprite) by its state and isLocked; plays the reveal
    // once for a freshly completed artwork. index is the 0-based gallery number (-1 for a
    // bundle artwork); artworksToUnlock the completed count that opens the cell's pack.
    void SetArtworkData(::ArtworkData* artwork, int index, bool isLocked, int artworksToUnlock);
    // Refreshes the type label and the new label; nothing without an artwork or, unless
    // isOpen, while the cell is closed. immediately skips the labels' grow-in.
    void UpdateData(bool isOpen, bool immediately);
    // Opens a closed cell: the closed sprite fades, the number fades in with the unlock
    // effect, then the labels grow in. The cell counts as open at once.
    void PlayUnlock();
    // The tap: starts the match unless the cell is closed on an incomplete artwork.
    void TrySwitchToGameplay();
    // Starts the match with the cell's artwork and stores the cell's list position.
    void SwitchToGameplay();
    void SendStartEvent(Result result) { TriedToStart.Invoke(result); }
    // y of the cell in the list, from the list's top: the row's anchored y plus half the
    // row's height plus the cell's anchored y (negative below the top).
    float GetScrollPositionY() const;
    // Fills the preview one polygon per frame.
    Engine::Routine FillPuzzle();

    ::ArtworkData* ArtworkData() const { return _data ? _data->ArtworkData : nullptr; }
    const std::shared_ptr<GameplayData>& Data() const { return _data; }
    bool IsLocked() const { return _isLocked; }
    int ArtworksCountToUnlock() const { return artworksCountTounlock; }
    int GalleryCategory() const { return _galleryCategory; }
    void SetGalleryCategory(int value) { _galleryCategory = value; }

    // Scene references (set by the template).
    Engine::Ref<Button> _button;
    std::shared_ptr<Engine::AnimationCurve> artworkAppearScale;
    // Made by SetArtworkData and the labels; null when absent.
    Engine::Ref<::Puzzle> _puzzle;
    Engine::Ref<PreviewNumber> previewNumber;
    Engine::Ref<Engine::SpriteRenderer> lockedSprite;
    Engine::Ref<PreviewFrames> Frames;
    Engine::Ref<Engine::GameObject> _socialLinkLabel;
    Engine::Ref<Engine::GameObject> _newLabel;
    Engine::Ref<::VideoLabel> _videoLabel;
    Engine::Ref<Engine::GameObject> idleEffect;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonPressed(Button*, const EventArgs&);
    void CreateFrame();
    void PlayReveal();
    void SetSocialLink(bool immediately);
    void SetVideoLabel(::ArtworkData* artwork, bool immediately);
    void ActivateNewLabel();
    void DestroyIdleEffect();
    Engine::GameObject* MakeChild(const char* path, const Engine::Vector3& position);

    bool _isLocked = false;
    int artworksCountTounlock = 0;
    int _galleryCategory = 0;
    std::shared_ptr<GameplayData> _data;
};

} // namespace Korrimond
