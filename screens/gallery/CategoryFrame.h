// A horizontally scrolling strip of gallery cells for one category, two cells high, nested
// in a vertical list; it snaps so that a whole cell stands at the left edge or the last cell
// at the right edge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "screens/gallery/GridMatrix.h"
#include "screens/gallery/PreviewButton.h"

class ArtworkData;
class Localized;
class ScrollView;

namespace Korrimond {

// The strip component, made from "Prefabs/Gallery/CategoryFrame".
class CategoryFrame : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/CategoryFrame";
    static constexpr float STRIP_HEIGHT = 900.0f;
    // Half a column: where a snapped cell's centre stands from the edge.
    static constexpr float HALF_COLUMN = 230.0f;

    enum class Side { Left = 0, Right = 1 };

    Engine::Ref<ScrollView> _scrollView;
    Engine::Ref<Localized> _caption;

    // Instantiates the strip under the parent's content, scrolling inside the parent, and
    // builds its cells; null without the template.
    static CategoryFrame* Create(ScrollView* parent, std::vector<ArtworkData*> artworks, PreviewButton::PressedHandler buttonCallback);
    // Left: artworkPosition + rootWidth / 2 - 230; Right: artworkPosition - rootWidth / 2 + 230.
    static float CalculateScrollTargetPosition(float artworkPosition, float rootWidth, Side side);

    void SetCaption(const std::string& category);
    const std::vector<Engine::Ref<PreviewButton>>& Buttons() const { return _buttons; }
    void SetButtons(std::vector<Engine::Ref<PreviewButton>> buttons) { _buttons = std::move(buttons); }
    const GridMatrix* Matrix() const { return _matrix.get(); }

    // Builds the strip's cells; see the Algorithms of the strip.
    void InitializeGalleryScrollView(PreviewButton::PressedHandler buttonCallback);
    // Content size for columns screen columns, placed on the current artwork's column.
    void SetScrollViewMetrics(int columns);
    // The grid row of the player's current artwork plus 1 (0 when it is not in the strip).
    int GetCurrentColumn() const;
    // The snapped position nearest to p: the first cell right of the view's left edge half
    // a column from that edge, or the last cell half a column from the right edge.
    Engine::Vector3 GetNearestTargetPosition(const Engine::Vector3& p) const;

    std::vector<ArtworkData*> _artworks;

private:
    std::vector<Engine::Ref<PreviewButton>> _buttons;
    std::unique_ptr<GridMatrix> _matrix;
};

} // namespace Korrimond
