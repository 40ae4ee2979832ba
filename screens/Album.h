// The album of finished artworks: the root of the scene "Album", which lists every artwork
// the player completed without skipping as a finished flat picture with its title, two to a
// row in a vertical scroll view. Pictures completed since the last opening come in one after
// another (sparkles, a sound, a scale-down) while the view scrolls down over them; the ones
// seen before show at once. The exit button closes the album behind the screen fade.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SceneTransition.h"
#include "puzzle/SphereObject.h"

namespace Engine {
class RectTransform;
}
class ArtworkData;
class Button;
class Localized;
class Puzzle;
class ScrollView;
class TextLabel;

// One cell of the album: the flat picture and its title.
class AlbumCell : public Engine::MonoBehaviour {
public:
    // The fit size of the picture inside a cell.
    static constexpr Engine::Vector2 PICTURE_SIZE{400.0f, 400.0f};
    // The title's centre below the cell's middle.
    static constexpr float TITLE_Y = -225.0f;

    Engine::Ref<::Puzzle> puzzle;
    Engine::Ref<TextLabel> artworkName;
    // The title's key holder on the title object.
    Engine::Ref<Localized> artworkNameKey;

    ::Puzzle* Puzzle() const { return puzzle.Get(); }
    TextLabel* ArtworkName() const { return artworkName.Get(); }

    // A new "Materials/Artwork" material and the artwork's mesh for the picture (fitted to
    // PICTURE_SIZE and centred on the cell), the artwork's title key, and the cell size.
    void FillCell(ArtworkData& artwork);
};

// The root of the scene "Album".
class Album : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Album";
    // The cell template and the sparkles of a new picture, by resource path.
    static constexpr const char* CELL_TEMPLATE = "Prefabs/AlbumCell";
    static constexpr const char* SPARKLES_TEMPLATE = "Effects/FX_DMScreen_sparkles_VIP";
    static constexpr const char* EXIT_KEY = "Album.Exit";
    static constexpr const char* ARTWORK_MATERIAL = "Materials/Artwork";

    // Pictures per row.
    static constexpr int PICTURES_IN_RAW = 2;
    // Space below the last row, in canvas units.
    static constexpr float BOTTOM_OFFSET = 10.0f;
    // Width and height of one cell in canvas units.
    static constexpr Engine::Vector2 CELL_SIZE{450.0f, 500.0f};
    // The share of the screen width by which screens slide when the album opens or closes.
    static constexpr float ALBUM_MOVEMENT_OFFSET_MULTIPLIER = SphereObject::ALBUM_MOVEMENT_OFFSET_MULTIPLIER;
    // Volume of the sound of a new picture.
    static constexpr float KEY_VOLUME = 0.3f;

    // Declared for the result screen's slide back; the close road does not raise it.
    static Engine::Event<>& OnPreClose();

    // Loads "Album" through a self-animating in-transition; `onClosed` runs when the album has
    // closed again.
    static void Open(Cairn::SceneLoadedHandler onClosed = {});
    // Registers the scene "Album" and its cell and sparkles templates. Called at start-up.
    static void RegisterScene();

    // The close road: the press haptic, touch off, the scene unloaded through a
    // self-animating out-transition that ends with the open handler. Once per opening.
    void Close();
    // Clears and rebuilds the list, without the fade.
    void InitializeScroll();

    // Keeps a SceneLoadedHandler given as data; any other data leaves it empty.
    void OnLoaded(const std::any& data) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    // The names of the pictures shown, in order.
    const std::vector<std::string>& Artworks() const { return artworks; }
    // The content size the list needs (width 0).
    const Engine::Vector2& TotalOffset() const { return totalOffset; }
    // Rows of the list as the metrics set them.
    int Rows() const { return rows; }

    // Scene references.
    Engine::Ref<ScrollView> scrollView;
    Engine::Ref<Engine::RectTransform> artworksGroup;
    Engine::Ref<Button> exitButton;
    Engine::Ref<Localized> exitLabel;
    // Tuning.
    std::string albumCell = CELL_TEMPLATE;
    std::shared_ptr<Engine::AnimationCurve> artworkAppearScale;
    std::vector<std::string> keys;
    float albumAvailabilityTime = 0.7f;
    float delayBetweenArtworksEffects = 0.4f;
    bool isNeedRunTween = true;
    int firstImageWithEffectNumber = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildList();
    void SetArtworkData(AlbumCell& cell, float delay, int index);
    void SetScrollViewMetrics(int rowCount, float bottomDelta, bool reset, bool scrollDown);
    void StartScrollTween();
    void PlaceCell(Engine::RectTransform& cell, int index) const;
    void ExitButton_OnPressed();

    Engine::Vector2 totalOffset;
    int rows = 0;
    std::vector<std::string> artworks;
    Cairn::SceneLoadedHandler onCompleted;
    bool _closing = false;
};
