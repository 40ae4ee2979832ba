/*
 * Lays out one category of artworks as a horizontal strip of preview buttons in two lines, and
 * makes it come to rest on whole columns. Create instantiates the template inside the outer scroll
 * view, stores the artworks and starts the layout, which fills a grid with artwork indices and
 * reads each button's place back from it. The strip first scrolls to the player's current artwork;
 * after that its Snapping callback asks GetNearestTargetPosition where to stop. Content is placed
 * by its centre, so scrolling to a column at x means moving the content to about -x.
 */
#include "screens/gallery/CategoryFrame.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "artworks/catalogue/ArtworkData.h"
#include "common/helpers/Utils.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "screens/Gallery.h"
#include "storage/savedata/Player.h"
#include "ui/Background.h"
#include "ui/Localized.h"
#include "ui/ScrollView.h"

namespace {

Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

float LayoutWidth() {
    Background* background = Background::Instance();
    return background ? background->Width() : BackgroundBase::REFERENCE_WIDTH;
}

// The width of the background's own rect; the layout width without one.
float BackgroundRectWidth() {
    Background* background = Background::Instance();
    Engine::RectTransform* rect = background ? background->RectTransform() : nullptr;
    return rect ? rect->GetRect().width : LayoutWidth();
}

constexpr int STRIP_LINES = 2;
constexpr int STRIP_CAPACITY = 2000;

} // namespace

namespace Korrimond {

// Returns null when the template, the parent's content or the CategoryFrame component is missing.
// The artworks must be stored before InitializeGalleryScrollView, which builds the buttons from
// them.
CategoryFrame* CategoryFrame::Create(ScrollView* parent, std::vector<ArtworkData*> artworks, PreviewButton::PressedHandler buttonCallback) {
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    Engine::RectTransform* content = parent ? parent->Content() : nullptr;
    if (!source || !content) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, content, false);
    CategoryFrame* frame = object ? object->GetComponent<CategoryFrame>() : nullptr;
    if (!frame) return nullptr;
    frame->_artworks = std::move(artworks);
    if (ScrollView* strip = frame->_scrollView.Get()) strip->parent = parent;
    frame->InitializeGalleryScrollView(std::move(buttonCallback));
    return frame;
}

// Gives the content position that must lie mid-view for the artwork's column to touch the chosen
// edge. For an artwork at 1000 in a view 1000 wide, Left gives 1500 - HALF_COLUMN, so the view
// begins at 1000 - HALF_COLUMN, where the column starts.
float CategoryFrame::CalculateScrollTargetPosition(float artworkPosition, float rootWidth, Side side) {
    return side == Side::Left ? artworkPosition + rootWidth / 2.0f - HALF_COLUMN : artworkPosition - rootWidth / 2.0f + HALF_COLUMN;
}

void CategoryFrame::SetCaption(const std::string& category) {
    if (Localized* caption = _caption.Get()) caption->SetLocalizationKey(Engine::Format("Categories.{0}", category));
}

void CategoryFrame::InitializeGalleryScrollView(PreviewButton::PressedHandler buttonCallback) {
    _buttons.clear();
    ScrollView* strip = _scrollView.Get();
    if (strip)
        if (Engine::RectTransform* rect = AsRect(strip->GetGameObject()->GetTransform()))
            rect->SetSizeDelta(Engine::Vector2(LayoutWidth(), STRIP_HEIGHT));
    Engine::RectTransform* content = strip ? strip->Content() : nullptr;
    if (!strip || !content || _artworks.empty()) return;

    _matrix = std::make_unique<GridMatrix>(STRIP_LINES, STRIP_CAPACITY);
    // The whole grid is filled before anything is placed, because the column count centres the
    // buttons and GetCurrentColumn looks up its position in the grid.
    for (int i = 0; i < static_cast<int>(_artworks.size()); ++i) _matrix->AddElement(i);
    const int columns = _matrix->GetNumberOfRows();
    SetScrollViewMetrics(columns);

    for (int i = 0; i < static_cast<int>(_artworks.size()); ++i) {
        PreviewButton* cell = PreviewButton::Create(content);
        // A button that cannot be created leaves its place empty; the others keep theirs, as
        // places follow the artwork index.
        if (!cell) continue;
        cell->SetArtworkData(_artworks[static_cast<std::size_t>(i)], i, false, 0);
        if (buttonCallback) cell->TriedToStart.Add(buttonCallback);
        Engine::Transform* transform = cell->GetGameObject()->GetTransform();
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
        _buttons.emplace_back(cell);
        // Grid row r is the screen column, grid column c the line (0 upper, 1 lower).
        const auto [c, r] = _matrix->GetElementPosition(i);
        // Columns are centred on the content: with 5 columns, r = 0 lies 2 cells left of the
        // middle, r = 2 on it and r = 4 2 cells right. Lines hang from the top, at half a cell
        // down for c = 0 and one and a half for c = 1.
        if (Engine::RectTransform* rect = AsRect(transform))
            rect->SetAnchoredPosition(Engine::Vector2((static_cast<float>(r) + 0.5f - static_cast<float>(columns) * 0.5f) * Gallery::HORIZONTAL_CELL_SIZE,
                                                      (-static_cast<float>(c) - 0.5f) * Gallery::VERTICAL_CELL_SIZE));
    }

    const Engine::Vector3 position = content->LocalPosition();
    // The snap measures the buttons, so it has to follow the loop that places them.
    content->SetLocalPosition(Engine::Vector3(GetNearestTargetPosition(position).x, position.y, position.z));
    const Engine::Ref<CategoryFrame> self(this);
    strip->Snapping = [self](const Engine::Vector3& p) {
        CategoryFrame* frame = self.Get();
        return frame ? frame->GetNearestTargetPosition(p) : p;
    };
}

void CategoryFrame::SetScrollViewMetrics(int columns) {
    ScrollView* strip = _scrollView.Get();
    Engine::RectTransform* content = strip ? strip->Content() : nullptr;
    if (!content) return;
    const int current = GetCurrentColumn();
    const float width = std::max(LayoutWidth(), Gallery::HORIZONTAL_CELL_SIZE * static_cast<float>(columns));
    content->SetSizeDelta(Engine::Vector2(width, 0.0f));
    // This brings the right edge of the current column to the middle of the view. With 10 columns
    // wider than the layout and current = 1, x is 5 - 1 = 4 cells, and the first column ends 4
    // cells left of the content's centre.
    content->SetLocalPosition(Engine::Vector3(width / 2.0f - Gallery::HORIZONTAL_CELL_SIZE * static_cast<float>(current), 0.0f, 0.0f));
}

int CategoryFrame::GetCurrentColumn() const {
    const std::optional<std::string>& current = Player::Instance().CurrentArtworkData.Name;
    const int index = Utils::GetCurrentIndexFrom(
        _artworks, [&current](ArtworkData* const& artwork) { return current && artwork && artwork->Name() == *current; });
    if (!_matrix) return 1;
    // The grid row is the screen column counted from 0, so row 3 gives 4.
    return _matrix->GetElementPosition(index).second + 1;
}

Engine::Vector3 CategoryFrame::GetNearestTargetPosition(const Engine::Vector3& p) const {
    if (_buttons.empty()) return p;
    const float half = BackgroundRectWidth() / 2.0f;
    float last = 0.0f;
    if (PreviewButton* cell = _buttons.back().Get()) last = cell->GetGameObject()->GetTransform()->LocalPosition().x;
    // Finds the leftmost column whose centre is right of the view's left edge, at -p.x - half. If
    // none is, the last column is not past the right edge either, and the target below does not
    // use first.
    float first = FLT_MAX;
    for (const auto& button : _buttons)
        if (PreviewButton* cell = button.Get()) {
            const float x = cell->GetGameObject()->GetTransform()->LocalPosition().x;
            if (x > -p.x - half) first = std::min(first, x);
        }
    // While the last column's centre is beyond the right edge, the first visible column is aligned
    // left; otherwise the last is aligned right. Taking half as 500, HALF_COLUMN as 100 and
    // columns from -900 to 900 in steps of 200, p.x = 330 finds first = -700 and gives 300, while
    // p.x = -450 gives -500, the end of the strip.
    const float target = last > half - p.x ? -(first + half - HALF_COLUMN) : -(last - half + HALF_COLUMN);
    return Engine::Vector3(target, p.y, p.z);
}

} // namespace Korrimond
