// Spreads the objects under one object over a grid of cells, so that dynamic batching
// (whose batches are kept per root) combines neighbours with neighbours instead of the whole
// scene into a few far-reaching meshes.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// Re-parents the objects under it into `xCols` by `yCols` cells under `gridRoot`.
class tmDynamicGridParentAssigner : public Engine::MonoBehaviour {
public:
    void Start() override { Assign(); }

    // Makes the cells when the grid has none of this shape yet: xCols by yCols objects
    // ("cell_<column>_<row>") under `gridRoot`, covering in x and y the box centred on
    // `extentsMarker` with the marker's world scale as its size (counts below 1 count as 1).
    // Then every direct child of this object other than the grid root, and every object
    // already in a cell (but the batched instances that batching keeps there), moves (keeping its world place) into the cell that holds its
    // position, the nearest one when it lies outside the box; the batch objects on and under
    // it take that cell as their root and are batched again. Without a grid root or a marker
    // it logs a warning and moves nothing.
    void Assign();

    // The column and row whose cell holds the world `position`, clamped into the grid.
    std::pair<int, int> CellIndexOf(const Engine::Vector3& position) const;
    // The cell at `column`, `row`; null outside the grid or before the cells are made.
    Engine::Transform* Cell(int column, int row) const;

    int xCols = 1;
    int yCols = 1;
    Engine::Ref<Engine::Transform> gridRoot;
    Engine::Ref<Engine::Transform> extentsMarker;

private:
    int Columns() const { return xCols < 1 ? 1 : xCols; }
    int Rows() const { return yCols < 1 ? 1 : yCols; }
    bool IsCell(const Engine::Transform* transform) const;
    void MakeCells();

    std::vector<Engine::Ref<Engine::Transform>> cells;
    int cellColumns = 0;
};
