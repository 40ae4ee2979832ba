/*
 * Runs the screen that lists the artworks in packs and moves the player between it, the matches
 * and the settings. Awake measures where the two lists belong, Start builds the works list from
 * the catalogue and the player's progress, and Update rebuilds it when the static flag asks for
 * it. Building also finds packs that are newly earned and hands them to a coroutine that plays
 * their opening and advances the stored pack index. AnimateIn and AnimateOut slide the frame,
 * while the page, the rebuild flag and the transition event live in statics that outlast the
 * scene.
 */
#include "screens/Gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/animated/ObjectBouncer.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "common/helpers/Help.h"
#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "progress/AdvertisingManager.h"
#include "progress/GemsHint.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/Puzzle.h"
#include "screens/Settings.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/gallery/CategoryFrame.h"
#include "screens/gallery/Flasher.h"
#include "screens/gallery/GalleryCaptions.h"
#include "screens/gallery/GalleryTemplates.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/Background.h"
#include "ui/ScaleButton.h"
#include "ui/ScrollView.h"

using Korrimond::PreviewButton;

namespace {

// The build's spacing of the list: the header insets, the gap above the list's own rect.
constexpr float TOP_DELTA = 10.0f;
constexpr float BOTTOM_DELTA = 10.0f;
constexpr int ROW_COLUMNS = 2;
// The works list stands this far below the gallery list.
constexpr float MY_WORKS_DROP = 75.0f;
// The list keeps the screen's own depth: pushed back, the background quad would hide it.
constexpr float MY_WORKS_DEPTH = 0.0f;
constexpr float FRAME_IN_TIME = 0.3f;
constexpr float FRAME_OUT_TIME = 0.5f;
constexpr float BOTTOM_OUT_TIME = 0.3f;
constexpr float BOTTOM_MOVE = 240.0f;
constexpr float SETTINGS_OPEN_DELAY = 0.5f;
constexpr Engine::Vector2 GEMS_HINT_POSITION{-440.0f, -240.0f};
constexpr float GEMS_HINT_STAY = 4.0f;
// The pack opening's waits, in real time.
constexpr float OPENING_START_WAIT = 1.0f;
constexpr float PACK_WAIT = 0.5f;
constexpr float PACK_SCROLL_TIME = 0.8f;
constexpr float PACK_SETTLE_WAIT = 0.2f;
constexpr float CELL_WAIT = 0.4f;
constexpr int TIMED_CELLS = 9;
constexpr float OPENING_END_WAIT = 0.1f;

// Gives null for a plain transform, and also for a null argument, so callers test the result
// before using it.
Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

// Both size helpers, this one and ScreenHeight, fall back to the reference size when no background
// exists, so the layout can be computed without one.
float LayoutWidth() {
    Background* background = Background::Instance();
    return background ? background->Width() : BackgroundBase::REFERENCE_WIDTH;
}

struct GalleryStatics {
    Gallery::GalleryPage currentPage = Gallery::GalleryPage::Gallery;
    bool updateScrollViews = false;
    Engine::Event<> onTransitionStart;
};
GalleryStatics& Statics() { return Engine::ServiceState<GalleryStatics>(); }

// The road from a match's back key: behind the screen fade the match closes and the gallery
// comes in.
void OpenFromMatch(Engine::Scene match) {
    // Checked before the fade begins: with no scene manager nothing would load the gallery, and
    // its loaded handler is what opens the fade again.
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    auto in = std::make_shared<Cairn::SelfAnimatibleInTransition>(Gallery::SCENE_NAME, std::any(),
                                                                  Cairn::SceneLoadedHandler([](Engine::Scene) {
                                                                      if (Game* game = Game::Instance()) game->OpenAnimation();
                                                                  }));
    // Runs once the fade has closed, so the manager and the match are looked up again at that
    // moment. A match that is still loaded is switched out first and the gallery follows;
    // otherwise the gallery is simply loaded.
    auto enter = [match, in] {
        Cairn::SceneManager* manager = Cairn::SceneManager::Instance();
        if (!manager) return;
        if (match.IsValid() && match.IsLoaded())
            manager->SwitchScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(match), in,
                                 Cairn::SceneManager::TransitionType::Sequentially);
        else
            manager->LoadScene(in);
    };
    if (Game* game = Game::Instance())
        game->CloseAnimation(enter, true);
    else
        enter();
}

} // namespace

// ---- state that outlives the scene ----------------------------------------------------

Gallery::GalleryPage Gallery::CurrentPage() { return Statics().currentPage; }
// Only records the page and moves nothing. SwitchPages does the sliding and then calls this;
// InitializePages reads the value to place the works list after a build.
void Gallery::SetCurrentPage(GalleryPage page) { Statics().currentPage = page; }
bool Gallery::UpdateScrollViews() { return Statics().updateScrollViews; }
void Gallery::SetUpdateScrollViews(bool value) { Statics().updateScrollViews = value; }
Engine::Event<>& Gallery::OnTransitionStart() { return Statics().onTransitionStart; }
// The highest pack whose opening has already been played. The default of 0 means that pack 0
// counts as opened from the start and gets no animation.
int Gallery::LastOpenIndex() { return CustomPlayerPrefs::GetInt(LAST_OPEN_PACK_INDEX_KEY, 0); }
void Gallery::SetLastOpenIndex(int value) { CustomPlayerPrefs::SetInt(LAST_OPEN_PACK_INDEX_KEY, value); }

// ---- registration ---------------------------------------------------------------------

void Gallery::Open(std::function<void()> onLoaded) {
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    if (!scenes) return;
    // The handler is wrapped so that an empty onLoaded is accepted; it is tested only when the
    // scene has loaded.
    scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(
        SCENE_NAME, std::any(), Cairn::SceneLoadedHandler([onLoaded = std::move(onLoaded)](Engine::Scene) {
            if (onLoaded) onLoaded();
        })));
}

// Also hands Gameplay the function that leads back here, so leaving a match by the back key
// depends on this call having been made.
void Gallery::RegisterScene() {
    GalleryTemplates::Register();
    Gameplay::SetBackRoad(&OpenFromMatch);
}

void Gallery::RegisterPreviewGlare() {
    ObjectBouncer::PreviewGlare glare;
    // The attached Puzzle is prepared at preview size and left unfilled. It is returned as its
    // base class, which is why the wave function below casts it back and ignores a component of
    // another type.
    glare.attach = [](Engine::GameObject& object) -> Engine::MonoBehaviour* {
        Puzzle* puzzle = object.AddComponent<Puzzle>();
        puzzle->Postprocess(PUZZLE_PREVIEW_SIZE, nullptr, true);
        puzzle->Fill(false);
        return puzzle;
    };
    glare.wave = [](Engine::MonoBehaviour& component) {
        if (auto* puzzle = dynamic_cast<Puzzle*>(&component)) puzzle->InvokeWave(0, {});
    };
    ObjectBouncer::SetPreviewGlare(std::move(glare));
}

// ---- lifecycle ------------------------------------------------------------------------

void Gallery::Awake() {
    // The home positions are read here, before a slide can move the lists. InitializePages and
    // SwitchPages both work from these values, so measuring later could take a shifted position
    // for home.
    MeasurePages();
    if (ScaleButton* menu = _menuButton.Get())
        menu->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) { OnMenuPressed(); }));
}

void Gallery::OnDestroy() {
    // The handler is found by its key, the gallery itself, so the empty lambda only completes the
    // delegate and is not what was registered in Awake.
    if (ScaleButton* menu = _menuButton.Get()) menu->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {}));
}

void Gallery::Start() {
    SceneScreen::Start();
    if (AdvertisingManager* ads = AdvertisingManager::InstanceIfExist()) ads->HideBanner();
    // The flag is static and may still be set from an earlier visit. The build below satisfies
    // such a request, and without the reset the first Update would build the list a second time.
    SetUpdateScrollViews(false);
    InitializeScrolls();
}

void Gallery::Update() {
    TurnPreviewFrames();
    if (UpdateScrollViews()) {
        InitializeScrolls();
        SetUpdateScrollViews(false);
    }
}

// Turns one random preview each time the period has run out. The first time only collects the
// cells that have frames, so the first turn comes a period later. The collection is kept until
// InitializeScrolls drops it, and an empty one means that no cell can turn.
void Gallery::TurnPreviewFrames() {
    if (_period >= ROTATION_PERIOD) {
        _rotate = true;
        _period = 0.0f;
    } else {
        _period += Engine::Time::DeltaTime();
    }
    if (!_rotate) return;
    if (!_buttonsToRotate) {
        _buttonsToRotate.emplace();
        for (const auto& button : _buttons)
            if (PreviewButton* cell = button.Get(); cell && cell->Frames) _buttonsToRotate->push_back(button);
    } else if (!_buttonsToRotate->empty()) {
        // The cell is checked again after the pick, because the list holds references and a cell
        // may have gone since it was collected.
        const auto& picked = (*_buttonsToRotate)[static_cast<std::size_t>(Help::Random().Next(static_cast<int>(_buttonsToRotate->size())))];
        if (PreviewButton* cell = picked.Get())
            if (PreviewFrames* frames = cell->Frames.Get()) frames->Rotate(false);
    }
    _rotate = false;
}

// ---- building -------------------------------------------------------------------------

void Gallery::InitializeScrolls() {
    // The caches go before the objects they refer to. _buttonsToRotate is reset to no value, not
    // to an empty list, since only a missing value makes TurnPreviewFrames collect the cells
    // again.
    _categoryFrames.clear();
    _buttons.clear();
    _buttonsToRotate.reset();
    ClearScrollView(_galleryScrollView.Get());
    ClearScrollView(_myWorksScrollView.Get());
    InitializeScrollView(_myWorksScrollView.Get());
    // Comes last, so the works list is put back at the place that belongs to the current page
    // after its content has been rebuilt.
    InitializePages();
}

void Gallery::ClearScrollView(ScrollView* list) {
    Engine::RectTransform* content = list ? list->Content() : nullptr;
    if (!content) return;
    // Taken off the content first, so a rebuild in the same frame sees only its own children.
    while (content->ChildCount() > 0) {
        Engine::Transform* child = content->GetChild(content->ChildCount() - 1);
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->GetGameObject());
    }
}

// Builds the list from top to bottom: the header, then for each pack its caption and one row
// object holding its cells. LayoutList relies on this order of children, because it stacks them as
// they stand. Without a library only the header is made.
void Gallery::InitializeScrollView(ScrollView* list) {
    Engine::RectTransform* content = list ? list->Content() : nullptr;
    if (!content) return;
    ClearScrollView(list);
    packHeaders.clear();
    _rows.clear();

    if (auto* header = Korrimond::CategoryCaptionContainer::Create(content)) {
        header->GetGameObject()->SetName("Header");
        if (Engine::RectTransform* rect = AsRect(header->GetGameObject()->GetTransform()))
            rect->SetSizeDelta(Engine::Vector2(LayoutWidth(), HEADER_HEIGHT));
    }

    StatisticsManager* statistics = StatisticsManager::Instance();
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    const int completeCount = statistics ? statistics->ArtworksCompleteCount() : 0;
    // The lower limit of 1 keeps the division below from dividing by zero when there is no library
    // or it reports an empty pack size.
    const int perPack = std::max(library ? library->ArtworkInPack() : 1, 1);
    // With 9 artworks to a pack and 18 completed, this gives 2: packs 0 to 2 are earned and pack 3
    // is closed. If the last opened index is 1, pack 2 is new and waits for its opening.
    const int openPacks = completeCount / perPack;
    const int lastOpen = LastOpenIndex();

    if (library) {
        bool newRow = true;
        int galleryNumber = 0;
        Engine::RectTransform* row = nullptr;
        for (const auto& [key, artworks] : library->ArtworksByPackDict()) {
            // The catalogue closes its grouping with a pack that may be empty: no header for it.
            if (artworks.empty()) continue;
            bool locked = true;
            std::optional<UnlockingPackInfo> unlocking;
            if (key <= openPacks) {
                locked = false;
                if (key > lastOpen) {
                    unlocking.emplace();
                    // A newly earned pack is drawn closed at first, so that the coroutine has
                    // something to open. Its caption and cells are gathered in `unlocking` on the
                    // way.
                    locked = true;
                }
            }
            // Pack 0 has no caption, so its row follows the main header directly. The other
            // captions show progress against the total needed: with 9 to a pack and 18 completed,
            // closed pack 3 reads "18/27".
            if (key >= 1) {
                const int target = key * perPack;
                PackCaption* caption = CreatePackHeader(content, Engine::Format("{0}/{1}", locked ? completeCount : target, target));
                packHeaders.emplace_back(caption);
                if (unlocking) unlocking->packCaption = caption;
                newRow = true;
            }
            for (ArtworkData* artwork : artworks) {
                if (!artwork) continue;
                // The row is made when the pack's first artwork turns up, and newRow is set again
                // only with a caption. A pack therefore has a single row object, however many
                // lines of cells it needs.
                if (newRow) {
                    row = CreateRaw(content);
                    newRow = false;
                }
                ArtworkStateData& state = artwork->CachedStateData();
                const bool bundle = artwork->IsPartOfBundle();
                // The catalogue has no paid artworks, so nothing else opens a cell of a closed pack.
                const bool cellLocked = bundle || state.IsComplete() ? false : locked;
                const int index = bundle ? -1 : galleryNumber;
                // An unavailable artwork is passed over before the number moves on, so the visible
                // numbers run without gaps. Bundle artworks take -1 and use up no number either.
                if (!state.IsAvailable()) continue;
                if (!bundle) ++galleryNumber;
                PreviewButton* cell = CreateButton(row, artwork, index, cellLocked, key * perPack);
                if (cell && unlocking) unlocking->packButtons.emplace_back(cell);
            }
            if (unlocking) unlockingPackInfos.push_back(std::move(*unlocking));
        }
    }

    int rows = 0;
    for (const auto& row : _rows)
        if (Engine::RectTransform* rect = row.Get()) {
            // Rounds up to whole lines: 5 cells give (5 + 1) / 2 = 3 lines. A row left without
            // cells adds none.
            rows += (rect->ChildCount() + ROW_COLUMNS - 1) / ROW_COLUMNS;
            LayoutRow(*rect);
        }
    if (!unlockingPackInfos.empty()) {
        // Tells AnimateIn to leave touch off when the frame has arrived, since the pack opening is
        // then in charge of turning it back on.
        isNeedLockTouch = true;
        SetActiveTouch(false);
        // The coroutine reads the content's size only after its first two waits, 1.5 s in, while
        // SetScrollViewMetrics below sets that size in this same call.
        StartCoroutine(OpenPackCouratine());
    }
    SetScrollViewMetrics(list, rows, TOP_DELTA, BOTTOM_DELTA, true);
}

PackCaption* Gallery::CreatePackHeader(Engine::Transform* content, const std::string& text) {
    PackCaption* caption = PackCaption::Create(content);
    if (!caption) return nullptr;
    caption->GetGameObject()->SetName("PackHeader");
    if (Engine::RectTransform* rect = AsRect(caption->GetGameObject()->GetTransform()))
        rect->SetSizeDelta(Engine::Vector2(LayoutWidth(), PACK_HEADER_HEIGHT));
    caption->SetHeader(text);
    return caption;
}

Engine::RectTransform* Gallery::CreateRaw(Engine::Transform* content) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("Raw");
    Engine::RectTransform* rect = AsRect(object->GetTransform());
    rect->SetParent(content, false);
    rect->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    rect->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // _rows is what the height count and LayoutRow go through. A row left out of it would still be
    // stacked by LayoutList, but its lines would be missing from the list's height.
    _rows.emplace_back(rect);
    return rect;
}

// The cell is also entered in _buttons, through which TurnPreviewFrames and UpdateButtons reach
// it. `toUnlock` is the number of completed artworks at which the cell's pack opens. Null comes
// back when there is no row or the cell cannot be made.
PreviewButton* Gallery::CreateButton(Engine::RectTransform* row, ArtworkData* artwork, int index, bool locked, int toUnlock) {
    if (!row) return nullptr;
    PreviewButton* cell = PreviewButton::Create(row);
    if (!cell) return nullptr;
    Engine::Transform* transform = cell->GetGameObject()->GetTransform();
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    cell->SetArtworkData(artwork, index, locked, toUnlock);
    cell->TriedToStart.Add(PreviewButton::PressedHandler(this, &Gallery::OnTriedToStartPuzzle));
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
    _buttons.emplace_back(cell);
    return cell;
}

void Gallery::LayoutRow(Engine::RectTransform& row) const {
    // A grid of 450 by 450 cells, two to a line, the block centred under the row's top; a
    // row of one cell is one column wide.
    const int count = row.ChildCount();
    // Limits the columns to the cells present, so a single cell is centred. Two cells stand at x =
    // -225 and 225, one alone at 0; the lines are centred at y = -225, then -675, and so on. A
    // last odd cell in a longer row stays in the left column.
    const int columns = std::min(count, ROW_COLUMNS);
    const int lines = (count + ROW_COLUMNS - 1) / ROW_COLUMNS;
    row.SetAnchorMin(Engine::Vector2(0.5f, 1.0f));
    row.SetAnchorMax(Engine::Vector2(0.5f, 1.0f));
    row.SetSizeDelta(Engine::Vector2(CELL_SIZE.x * ROW_COLUMNS, CELL_SIZE.y * static_cast<float>(lines)));
    for (int i = 0; i < count; ++i) {
        Engine::RectTransform* cell = AsRect(row.GetChild(i));
        if (!cell) continue;
        const int column = i % ROW_COLUMNS, line = i / ROW_COLUMNS;
        cell->SetAnchorMin(Engine::Vector2(0.5f, 1.0f));
        cell->SetAnchorMax(Engine::Vector2(0.5f, 1.0f));
        cell->SetAnchoredPosition(Engine::Vector2((static_cast<float>(column) - (static_cast<float>(columns) - 1.0f) * 0.5f) * CELL_SIZE.x,
                                                  -(static_cast<float>(line) + 0.5f) * CELL_SIZE.y));
    }
}

void Gallery::LayoutList(Engine::RectTransform& content, float height) const {
    // The blocks stand from the content's top down: the header, then pack headers and rows
    // in build order.
    float top = 0.0f;
    for (int i = 0; i < content.ChildCount(); ++i) {
        Engine::RectTransform* block = AsRect(content.GetChild(i));
        if (!block) continue;
        // Rows and captions carry their own height, so LayoutRow has to run before this method.
        // Blocks 100 and 450 high get their centres at -50 and -325.
        float blockHeight = block->SizeDelta().y;
        if (block->GetGameObject()->Name() == "Header") blockHeight = HEADER_HEIGHT;
        block->SetAnchorMin(Engine::Vector2(0.5f, 1.0f));
        block->SetAnchorMax(Engine::Vector2(0.5f, 1.0f));
        block->SetAnchoredPosition(Engine::Vector2(0.0f, -(top + blockHeight * 0.5f)));
        const Engine::Vector3 local = block->LocalPosition();
        // Brings each block to depth 0 while keeping the x and y that the anchoring has just given
        // it.
        block->SetLocalPosition(Engine::Vector3(local.x, local.y, 0.0f));
        top += blockHeight;
    }
    (void)height;
}

float Gallery::ScreenHeight() const {
    Background* background = Background::Instance();
    return background ? background->Height() : BackgroundBase::REFERENCE_HEIGHT;
}

// Sizes the content for the given number of lines and the pack captions, then stacks the blocks.
// With `reset` the scroll position is also restored from the preferences; without it the content's
// position is not set here.
void Gallery::SetScrollViewMetrics(ScrollView* list, int rows, float topDelta, float bottomDelta, bool reset) {
    Engine::RectTransform* content = list ? list->Content() : nullptr;
    if (!content) return;
    if (Engine::RectTransform* own = AsRect(list->GetGameObject()->GetTransform())) {
        // Only the upper offset is replaced; the horizontal one is kept as it was.
        const Engine::Vector2 offset = own->OffsetMax();
        own->SetOffsetMax(Engine::Vector2(offset.x, topDelta));
    }
    const float height = VERTICAL_CELL_SIZE * static_cast<float>(rows) + bottomDelta + 100.0f +
                         PACK_HEADER_HEIGHT * static_cast<float>(packHeaders.size());
    _listHeight = height;
    content->SetSizeDelta(Engine::Vector2(0.0f, height));
    LayoutList(*content, height);
    if (!reset) return;
    // The stored position puts the last tapped cell in the view's middle; the view shows no
    // more than the list, so the position is kept inside the list's own range.
    const float stored = CustomPlayerPrefs::GetFloat(LAST_POSITION_KEY, 0.0f);
    // Half of what does not fit on the screen, as the position is measured from the middle. With a
    // height of 5000 and a screen of 2000 the range is 1500: a stored 0 gives -2500 and is held at
    // -1500, while a stored -3000 gives 500. A list shorter than the screen has range 0 and stays
    // at 0.
    const float range = std::max(height - ScreenHeight(), 0.0f) * 0.5f;
    const float y = std::clamp(-height * 0.5f - stored, -range, range);
    content->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
}

// Counts the lines anew from the rows still alive and sizes the list to match. The cells inside
// the rows are not laid out again; that is LayoutRow's part.
void Gallery::UpdateScrollSize(bool reset) {
    int rows = 0;
    for (const auto& row : _rows)
        if (Engine::RectTransform* rect = row.Get()) rows += (rect->ChildCount() + ROW_COLUMNS - 1) / ROW_COLUMNS;
    SetScrollViewMetrics(_myWorksScrollView.Get(), rows, TOP_DELTA, BOTTOM_DELTA, reset);
}

// ---- the pack opening -----------------------------------------------------------------

Engine::Routine Gallery::OpenPackCouratine() {
    _packOpening = true;
    SetActiveTouch(false);
    co_await Engine::WaitForSecondsRealtime(OPENING_START_WAIT);
    for (std::size_t p = 0; p < unlockingPackInfos.size(); ++p) {
        co_await Engine::WaitForSecondsRealtime(PACK_WAIT);
        UnlockingPackInfo& pack = unlockingPackInfos[p];
        if (!pack.packButtons.empty()) {
            ScrollView* list = _myWorksScrollView.Get();
            Engine::RectTransform* content = list ? list->Content() : nullptr;
            PreviewButton* first = pack.packButtons.front().Get();
            if (content && first) {
                const Engine::Vector2 size = content->SizeDelta();
                const float range = std::max(size.y - ScreenHeight(), 0.0f) * 0.5f;
                // The same centring and limits as in SetScrollViewMetrics, with the first cell's
                // position in place of the stored one. The two formulas have to agree, or the list
                // would come to rest differently here than after a rebuild.
                const float y = std::clamp(-size.y * 0.5f - first->GetScrollPositionY(), -range, range);
                // SetScrollViewMetrics gives the content a width delta of 0, so the x target is 0
                // as well and the scroll is purely vertical. The tween takes 0.8 s against 0.4 s
                // of settling, so the first cells open while the list is still gliding.
                Tween::TransformTargetExtension::RunTween(
                    content, std::make_shared<Tween::PositionTo>(Engine::Vector3(-size.x * 0.5f, y, 0.0f), PACK_SCROLL_TIME));
            }
        }
        co_await Engine::WaitForSecondsRealtime(PACK_SETTLE_WAIT);
        co_await Engine::WaitForSecondsRealtime(PACK_SETTLE_WAIT);
        for (std::size_t j = 0; j < pack.packButtons.size(); ++j) {
            if (PreviewButton* cell = unlockingPackInfos[p].packButtons[j].Get()) cell->PlayUnlock();
            // Only the first nine cells are spaced out; those after them open together, which
            // bounds the time a large pack takes.
            if (static_cast<int>(j) < TIMED_CELLS) co_await Engine::WaitForSecondsRealtime(CELL_WAIT);
        }
        // The index moves on by one after each pack's cells have been started, not once at the
        // end. A pack not yet reached therefore still counts as new at the next build.
        SetLastOpenIndex(LastOpenIndex() + 1);
        SetActiveTouch(true);
    }
    co_await Engine::WaitForSecondsRealtime(OPENING_END_WAIT);
    SetActiveTouch(true);
    unlockingPackInfos.clear();
    _packOpening = false;
}

// ---- pages ----------------------------------------------------------------------------

void Gallery::MeasurePages() {
    if (ScrollView* gallery = _galleryScrollView.Get())
        _galleryDefaultPosition = Engine::Vector3(0.0f, gallery->GetGameObject()->GetTransform()->LocalPosition().y, 0.0f);
    // The works list's home is one layout width to the right of the gallery list's, so a shift of
    // both by one width to the left brings it into view.
    _myWorksDefaultPosition = Engine::Vector3(LayoutWidth(), _galleryDefaultPosition.y - MY_WORKS_DROP, MY_WORKS_DEPTH);
}

void Gallery::InitializePages() {
    // The scene manager may bring the screen in before its first build: the page it has
    // switched to stays in view.
    const Engine::Vector3 offset = CurrentPage() == GalleryPage::MyWorks ? Engine::Vector3(-LayoutWidth(), 0.0f, 0.0f) : Engine::Vector3();
    if (ScrollView* works = _myWorksScrollView.Get()) works->GetGameObject()->GetTransform()->SetLocalPosition(_myWorksDefaultPosition + offset);
}

// Slides both lists by the same offset. With a width of 1000, going to the works takes the gallery
// list from 0 to -1000 and the works list from 1000 to 0. While a slide is under way further calls
// are dropped, and the page is then left unchanged too.
void Gallery::SwitchPages(std::optional<GalleryPage> from, GalleryPage to, float time) {
    if (_transitionActive) return;
    _transitionActive = true;
    const Engine::Vector3 offset = to == GalleryPage::MyWorks ? Engine::Vector3(-LayoutWidth(), 0.0f, 0.0f) : Engine::Vector3();
    auto slide = [time, from, to, offset](ScrollView* list, GalleryPage page, const Engine::Vector3& home) {
        if (!list) return;
        Engine::Transform* transform = list->GetGameObject()->GetTransform();
        // Both pages taking part are visible during a timed slide. With no time both are switched
        // off here, and `settle` switches the target page on.
        list->GetGameObject()->SetActive(time > 0.0f && (to == page || from == page));
        Tween::TransformTargetExtension::StopAllTweens(transform);
        Tween::TransformTargetExtension::RunTween(
            transform, std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::PositionTo>(home + offset, time)));
    };
    slide(_galleryScrollView.Get(), GalleryPage::Gallery, _galleryDefaultPosition);
    slide(_myWorksScrollView.Get(), GalleryPage::MyWorks, _myWorksDefaultPosition);
    // With no time the lists jump at once (a zero-length tween would wait for the next step).
    auto settle = [self = Engine::Ref<Gallery>(this), to] {
        Gallery* gallery = self.Get();
        if (!gallery) return;
        if (ScrollView* list = gallery->_galleryScrollView.Get()) list->GetGameObject()->SetActive(to == GalleryPage::Gallery);
        if (ScrollView* list = gallery->_myWorksScrollView.Get()) list->GetGameObject()->SetActive(to == GalleryPage::MyWorks);
        gallery->_transitionActive = false;
    };
    Tween::TransformTargetExtension::RunTween(
        GetGameObject()->GetTransform(),
        std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(time), std::make_shared<Tween::InvokeAction<>>(std::move(settle))));
    // Recorded at once and not when the slide ends, so a rebuild during the slide already places
    // the works list for the new page.
    SetCurrentPage(to);
}

// ---- coming and going -----------------------------------------------------------------

void Gallery::AnimateIn(std::function<void()> onCompleted) {
    if (ScaleButton* menu = _menuButton.Get())
        if (Engine::RectTransform* rect = AsRect(menu->GetGameObject()->GetTransform())) rect->SetAnchoredPosition(MENU_BUTTON_POSITION);
    const float width = LayoutWidth();
    Engine::RectTransform* frame = _frame.Get();
    if (frame) frame->SetAnchoredPosition(Engine::Vector2(-width, 0.0f));
    if (ScrollView* list = _galleryScrollView.Get()) list->GetGameObject()->SetActive(true);
    SwitchPages(CurrentPage(), GalleryPage::MyWorks, 0.0f);
    auto done = [self = Engine::Ref<Gallery>(this), onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
        Gallery* gallery = self.Get();
        // Touch comes back only if the last build found no pack to open. The caller's own callback
        // has run before this point.
        if (gallery && !gallery->isNeedLockTouch) SetActiveTouch(true);
        if (StatisticsManager* statistics = StatisticsManager::Instance(); statistics && statistics->IsTutorialComplete())
            Game::SetIsCanShowCrosspromo(true);
    };
    if (!frame) {
        done();
        return;
    }
    Tween::TransformTargetExtension::RunTween(
        frame, std::make_shared<Tween::Sequence>(
                   std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::PositionTo>(Engine::Vector3(), FRAME_IN_TIME)),
                   std::make_shared<Tween::InvokeAction<>>(std::move(done))));
}

// Completion hangs on the frame's 0.5 s tween; the bottom bar's 0.3 s move ends earlier and
// reports nothing. Without a frame the callback runs at once and the bar is not moved.
void Gallery::AnimateOut(std::function<void()> onCompleted) {
    Game::SetIsCanShowCrosspromo(false);
    OnTransitionStart().Invoke();
    if (ScrollView* list = _galleryScrollView.Get()) list->GetGameObject()->SetActive(CurrentPage() == GalleryPage::Gallery);
    Engine::RectTransform* frame = _frame.Get();
    if (!frame) {
        if (onCompleted) onCompleted();
        return;
    }
    Tween::TransformTargetExtension::RunTween(
        frame, std::make_shared<Tween::Sequence>(
                   std::make_shared<Tween::EaseExponentialIn>(
                       std::make_shared<Tween::PositionTo>(Engine::Vector3(LayoutWidth(), 0.0f, 0.0f), FRAME_OUT_TIME)),
                   std::make_shared<Tween::InvokeAction<>>([onCompleted = std::move(onCompleted)] {
                       if (onCompleted) onCompleted();
                   })));
    if (Engine::RectTransform* bottom = _bottom.Get())
        Tween::TransformTargetExtension::RunTween(
            bottom, std::make_shared<Tween::EaseExponentialIn>(std::make_shared<Tween::PositionBy>(Engine::Vector3(0.0f, -BOTTOM_MOVE, 0.0f), BOTTOM_OUT_TIME)));
}

// ---- the settings visit ---------------------------------------------------------------

void Gallery::OnMenuPressed() { OpenSettings(); }

// The steps are written in reverse, as each lambda captures the one that follows it. They run as
// follows: close the fade, hide the gallery, show the settings, wait for their second call, close
// the fade again, show the gallery and open the fade. Without a Game object the fades are skipped
// and the steps follow one another directly.
void Gallery::OpenSettings() {
    OnTransitionStart().Invoke();
    SetActiveTouch(false);
    // The count has to start from zero at each visit. Left at 2 from the last one, it would let
    // the settings' first call, made as they come in, bring the gallery back.
    _settingsCalls = 0;
    const Engine::Ref<Gallery> self(this);
    auto whenShown = [](Engine::Scene) {
        if (Game* game = Game::Instance()) game->OpenAnimation();
    };
    auto next2 = [self, whenShown] {
        Gallery* gallery = self.Get();
        Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
        if (!gallery || !scenes) return;
        scenes->ShowScene(gallery, std::make_shared<Cairn::SelfAnimatibleInTransition>(gallery->GetGameObject()->GetScene().Name(), std::any(),
                                                                                      Cairn::SceneLoadedHandler(whenShown)));
    };
    auto whenSettingsDone = [self, next2] {
        Gallery* gallery = self.Get();
        if (!gallery) return;
        // The settings call back once as they come in and once as they close; only the
        // second call brings the gallery back.
        if (++gallery->_settingsCalls < 2) return;
        if (Game* game = Game::Instance())
            game->CloseAnimation(next2, true);
        else
            next2();
    };
    auto whenHidden = [whenSettingsDone](Engine::Scene) {
        Settings::Show(Cairn::SceneLoadedHandler([whenSettingsDone](Engine::Scene) { whenSettingsDone(); }));
    };
    auto next = [self, whenHidden] {
        Gallery* gallery = self.Get();
        Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
        if (!gallery || !scenes) return;
        scenes->HideScene(gallery, std::make_shared<Cairn::SelfAnimatibleOutTransition>(gallery->GetGameObject()->GetScene(),
                                                                                        Cairn::SceneLoadedHandler(whenHidden)));
        // Opens the fade half a second after the hiding has been requested. The gallery serves as
        // the key of this delayed call.
        if (Scheduler* scheduler = Scheduler::Instance())
            scheduler->CallMethodWithDelay(gallery, Scheduler::Action::Keyed(gallery, [] {
                                               if (Game* game = Game::Instance()) game->OpenAnimation();
                                           }),
                                           SETTINGS_OPEN_DELAY);
    };
    if (Game* game = Game::Instance())
        game->CloseAnimation(next, true);
    else
        next();
}

// ---- the back key and the hint --------------------------------------------------------

void Gallery::BackButtonPressed() {
    // Only the positive answer quits; with any other result the dialog's handler does nothing and
    // the player stays in the gallery.
    MessageDialog::Show(Engine::LocalizationManager::TextOrKey(EXIT_KEY), false,
                        Cairn::DialogHandler([](Cairn::Dialog*, const std::string& result) {
                            if (result == "POSITIVE") Engine::Application::Quit();
                        }));
}

void Gallery::TryShowGemsHint(bool notEnough) {
    // One hint at a time: while one is up, further requests are ignored, whichever text they ask
    // for. The reference is emptied in the callback below, which makes room for the next hint.
    if (_gemsHint) return;
    Engine::RectTransform* frame = _frame.Get();
    const Engine::Template* source = Engine::Template::Find(Korrimond::GemsHint::TEMPLATE);
    if (!frame || !source) return;
    // The hint is a child of the frame, so it moves along when the frame slides out.
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, frame, false);
    auto* hint = object ? object->GetComponent<Korrimond::GemsHint>() : nullptr;
    if (!hint) return;
    if (Engine::RectTransform* rect = AsRect(object->GetTransform())) rect->SetAnchoredPosition(GEMS_HINT_POSITION);
    _gemsHint = hint;
    const Engine::Ref<Gallery> self(this);
    hint->Show(notEnough ? NOT_ENOUGH_GEMS_KEY : EARN_GEMS_KEY, GEMS_HINT_STAY, [self] {
        Gallery* gallery = self.Get();
        if (!gallery) return;
        if (Korrimond::GemsHint* shown = gallery->_gemsHint.Get()) Engine::Object::Destroy(shown->GetGameObject());
        gallery->_gemsHint.Reset(nullptr);
    });
}

void Gallery::OnTriedToStartPuzzle(PreviewButton::Result result) {
    // Other results need nothing from the gallery, so only a lack of gems leads to a hint.
    if (result == PreviewButton::Result::NotEnoughGems) TryShowGemsHint(true);
}

// ---- the unused helpers ---------------------------------------------------------------

void Gallery::UpdateButtons() {
    for (const auto& button : _buttons)
        if (PreviewButton* cell = button.Get()) cell->UpdateData(false, true);
}

void Gallery::ShowButtonsInCollection(const std::vector<Engine::Ref<PreviewButton>>& buttons, bool show) {
    for (const auto& button : buttons)
        if (PreviewButton* cell = button.Get()) cell->GetGameObject()->SetActive(show);
}

int Gallery::cellsPerRow() {
    // A negative value means not yet measured. The width is divided once and the fraction dropped,
    // so 1000 over a cell size of 450 would give 2; a later change of the layout width does not
    // alter the kept number.
    if (_cellsPerRow < 0) _cellsPerRow = static_cast<int>(LayoutWidth() / HORIZONTAL_CELL_SIZE);
    return _cellsPerRow;
}
