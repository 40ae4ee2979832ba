// The gallery screen of artwork packs. This holds the sizes the gallery's cells and the
// artwork previews outside the gallery share.
#pragma once

#include "engine/math/Vector2.h"

// The gallery screen.
class Gallery {
public:
    // The size of one gallery cell.
    static constexpr Engine::Vector2 CELL_SIZE{450.0f, 450.0f};
    // The fit size of an artwork preview in a cell: the cell less 100 on each axis.
    static constexpr Engine::Vector2 PUZZLE_PREVIEW_SIZE = CELL_SIZE - Engine::Vector2(100.0f, 100.0f);

    // Lets the glare kinds of ObjectBouncer add a completely filled puzzle, prepared at
    // PUZZLE_PREVIEW_SIZE, to an artwork preview, and run its wave from the first polygon.
    // Called once at start-up.
    static void RegisterPreviewGlare();
};
