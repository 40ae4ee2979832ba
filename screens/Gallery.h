// The gallery: the root of the scene "Gallery", which lists the catalogue's artworks as
// numbered cells in packs under pack headers, in a vertical list. Pack 0 is always open;
// pack k opens once k times the pack size of artworks are completed, and a pack that opened
// since the last build unlocks cell by cell. A tap on a cell starts its match; the menu
// button visits the settings and comes back; the back key asks whether to quit. Also the
// sizes the gallery's cells and the artwork previews outside the gallery share.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "screens/gallery/PreviewButton.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine
namespace Korrimond {
class CategoryFrame;
class Flasher;
class GemsHint;
} // namespace Korrimond
class ArtworkData;
class PackCaption;
class ScaleButton;
class ScrollView;

// The root of the scene "Gallery".
class Gallery : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Gallery";
    // Column width of a category strip.
    static constexpr float HORIZONTAL_CELL_SIZE = 460.0f;
    // Row height of the list.
    static constexpr float VERTICAL_CELL_SIZE = 450.0f;
    // The size of one gallery cell.
    static constexpr Engine::Vector2 CELL_SIZE{450.0f, 450.0f};
    // The fit size of an artwork preview in a cell: the cell less 100 on each axis.
    static constexpr Engine::Vector2 PUZZLE_PREVIEW_SIZE = CELL_SIZE - Engine::Vector2(100.0f, 100.0f);
    // Seconds between two turns of a random cell's frames.
    static constexpr float ROTATION_PERIOD = 5.0f;
    // Preferences: the highest pack whose unlock was shown, the list position of the last
    // tapped cell.
    static constexpr const char* LAST_OPEN_PACK_INDEX_KEY = "last_open_pack_index_key";
    static constexpr const char* LAST_POSITION_KEY = "last_position_keys";
    static constexpr const char* EXIT_KEY = "Exit.Text";
    static constexpr const char* NOT_ENOUGH_GEMS_KEY = "Hint.NotEnoughGems";
    static constexpr const char* EARN_GEMS_KEY = "Hint.EarnGems";
    // The heights of the list's blocks beside the rows.
    static constexpr float HEADER_HEIGHT = 100.0f;
    static constexpr float PACK_HEADER_HEIGHT = 185.0f;
    // The menu button's place from the top left corner.
    static constexpr Engine::Vector2 MENU_BUTTON_POSITION{101.0f, -78.0f};

    // The three pages; only MyWorks has content.
    enum class GalleryPage { Gallery = 0, MyWorks = 1, Import = 2 };

    // One pack being unlocked: its header and its cells in list order.
    struct UnlockingPackInfo {
        Engine::Ref<PackCaption> packCaption;
        std::vector<Engine::Ref<Korrimond::PreviewButton>> packButtons;
    };

    // ---- state that outlives the scene (one set per run) ----

    static GalleryPage CurrentPage();
    static void SetCurrentPage(GalleryPage page);
    // When set, the screen rebuilds its lists on its next frame.
    static bool UpdateScrollViews();
    static void SetUpdateScrollViews(bool value);
    // Raised when the screen starts to leave.
    static Engine::Event<>& OnTransitionStart();
    // The preference "last_open_pack_index_key" (0 when missing); written without a save.
    static int LastOpenIndex();
    static void SetLastOpenIndex(int value);

    // Loads "Gallery" through a self-animating in-transition; `onLoaded` runs once it is in.
    static void Open(std::function<void()> onLoaded = {});
    // Registers the scene "Gallery", its templates, and the match's back-key road to it.
    // Called at start-up.
    static void RegisterScene();
    // Lets the glare kinds of ObjectBouncer add a completely filled puzzle, prepared at
    // PUZZLE_PREVIEW_SIZE, to an artwork preview, and run its wave from the first polygon.
    // Called once at start-up.
    static void RegisterPreviewGlare();

    // ---- building ----

    // Empties the category frames and the cells, clears both lists and builds the works
    // list, then places the pages.
    void InitializeScrolls();
    // Builds the header, the pack headers, the rows and the cells into the list.
    void InitializeScrollView(ScrollView* list);
    // Sizes the list's content for rows rows and the pack headers and, with reset, puts it at
    // the stored position (the list's top without one).
    void SetScrollViewMetrics(ScrollView* list, int rows, float topDelta, float bottomDelta, bool reset);
    void UpdateScrollSize(bool reset);
    // Slides the lists to page `to` over `time` seconds; ignored while a switch runs.
    void SwitchPages(std::optional<GalleryPage> from, GalleryPage to, float time);

    // ---- actions ----

    // The settings visit behind the screen fade; the menu button calls it.
    void OpenSettings();
    // Shows the gems bubble unless one is on screen.
    void TryShowGemsHint(bool notEnough);
    void UpdateButtons();
    void ShowButtonsInCollection(const std::vector<Engine::Ref<Korrimond::PreviewButton>>& buttons, bool show);
    int cellsPerRow();

    // ---- the screen ----

    void BackButtonPressed() override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    // ---- reading, for the tests and the benchmarks ----

    const std::vector<Engine::Ref<Korrimond::PreviewButton>>& Buttons() const { return _buttons; }
    const std::vector<Engine::Ref<PackCaption>>& PackHeaders() const { return packHeaders; }
    const std::vector<Engine::Ref<Engine::RectTransform>>& Rows() const { return _rows; }
    const std::vector<UnlockingPackInfo>& UnlockingPacks() const { return unlockingPackInfos; }
    // The content height of the works list as the metrics set it.
    float ListHeight() const { return _listHeight; }
    bool IsGemsHintShown() const { return static_cast<bool>(_gemsHint); }
    bool IsPackOpeningRunning() const { return _packOpening; }

    // Scene references (set by the scene builder).
    Engine::Ref<ScrollView> _galleryScrollView;
    Engine::Ref<ScrollView> _myWorksScrollView;
    Engine::Ref<ScaleButton> _menuButton;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<Engine::RectTransform> _bottom;
    Engine::Ref<Korrimond::Flasher> Flasher;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ClearScrollView(ScrollView* list);
    PackCaption* CreatePackHeader(Engine::Transform* content, const std::string& text);
    Engine::RectTransform* CreateRaw(Engine::Transform* content);
    Korrimond::PreviewButton* CreateButton(Engine::RectTransform* row, ArtworkData* artwork, int index, bool locked, int toUnlock);
    void LayoutRow(Engine::RectTransform& row) const;
    void LayoutList(Engine::RectTransform& content, float height) const;
    void MeasurePages();
    void InitializePages();
    Engine::Routine OpenPackCouratine();
    void TurnPreviewFrames();
    void OnTriedToStartPuzzle(Korrimond::PreviewButton::Result result);
    void OnMenuPressed();
    float ScreenHeight() const;

    std::vector<Engine::Ref<Korrimond::PreviewButton>> _buttons;
    std::vector<Engine::Ref<Engine::RectTransform>> _rows;
    std::vector<Engine::Ref<PackCaption>> packHeaders;
    std::vector<UnlockingPackInfo> unlockingPackInfos;
    bool isNeedLockTouch = false;
    bool _transitionActive = false;
    bool _packOpening = false;
    Engine::Ref<Korrimond::GemsHint> _gemsHint;
    std::optional<std::vector<Engine::Ref<Korrimond::PreviewButton>>> _buttonsToRotate;
    bool _rotate = false;
    float _period = 0.0f;
    int _cellsPerRow = -1;
    Engine::Vector3 _galleryDefaultPosition;
    Engine::Vector3 _myWorksDefaultPosition;
    std::map<int, Engine::Ref<Korrimond::CategoryFrame>> _categoryFrames;
    float _listHeight = 0.0f;
    // Calls of the settings screen's handler in this visit: the first comes as the settings
    // come in, the second once they have closed.
    int _settingsCalls = 0;
};
