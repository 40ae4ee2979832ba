/*
 * Sorts the objects under a transform into parent cells and gives their batch objects those cells
 * as roots. Assign drives the run: it collects the objects from this transform's children and the
 * existing cells, replaces the cells when their number or layout no longer fits, and only then
 * re-parents. CellIndexOf turns a position into a column and row from the marker's current place
 * and scale, and Cell looks these up in the list MakeCells filled.
 */
#include "artworks/atlas/tmDynamicGridParentAssigner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "artworks/atlas/tmBatching.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

// The cell along one axis: `value` within [centre - size / 2, centre + size / 2) cut into
// `count` equal parts, clamped to the first and last.
int Slot(float value, float centre, float size, int count) {
    // A mirrored marker has a negative scale; only its extent matters here.
    size = std::fabs(size);
    if (size <= 0.0f) return 0;
    const float t = (value - (centre - size * 0.5f)) / size;
    // With centre 0, size 10 and count 4, value 3 gives t = 0.8 and slot 3. Value 5, on the far
    // edge, gives 4 and is clamped to 3; value -7 gives -1 and is clamped to 0.
    const int slot = static_cast<int>(std::floor(t * static_cast<float>(count)));
    return std::clamp(slot, 0, count - 1);
}

} // namespace

std::pair<int, int> tmDynamicGridParentAssigner::CellIndexOf(const Engine::Vector3& position) const {
    const Engine::Transform* marker = extentsMarker.Get();
    if (!marker) return {0, 0};
    const Engine::Vector3 centre = marker->Position();
    const Engine::Vector3 size = marker->LossyScale();
    return {Slot(position.x, centre.x, size.x, Columns()), Slot(position.y, centre.y, size.y, Rows())};
}

Engine::Transform* tmDynamicGridParentAssigner::Cell(int column, int row) const {
    // The column needs its own check: in a grid 4 wide, column 4 of row 0 would otherwise read
    // column 0 of row 1. A row too large is caught by the size test below.
    if (cellColumns <= 0 || column < 0 || row < 0 || column >= cellColumns) return nullptr;
    const std::size_t at = static_cast<std::size_t>(row * cellColumns + column);
    return at < cells.size() ? cells[at].Get() : nullptr;
}

bool tmDynamicGridParentAssigner::IsCell(const Engine::Transform* transform) const {
    return std::any_of(cells.begin(), cells.end(), [transform](const auto& cell) { return cell.Get() == transform; });
}

void tmDynamicGridParentAssigner::MakeCells() {
    const int columns = Columns();
    const int rows = Rows();
    const Engine::Vector3 centre = extentsMarker->Position();
    const Engine::Vector3 size = extentsMarker->LossyScale();
    const float width = std::fabs(size.x) / static_cast<float>(columns);
    const float height = std::fabs(size.y) / static_cast<float>(rows);
    // Drops only the references; Assign still holds the old cells and destroys them once they are
    // emptied.
    cells.clear();
    cells.reserve(static_cast<std::size_t>(columns * rows));
    // Row by row, the order Cell relies on for row * cellColumns + column.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Engine::GameObject* cell =
                Engine::GameObject::Create("cell_" + std::to_string(column) + "_" + std::to_string(row));
            cell->GetTransform()->SetParent(gridRoot.Get(), false);
            // Set after parenting and in world space, so the grid root's own transform does not
            // shift the cell.
            cell->GetTransform()->SetPosition(Engine::Vector3(centre.x - std::fabs(size.x) * 0.5f + width * (column + 0.5f),
                                                              centre.y - std::fabs(size.y) * 0.5f + height * (row + 0.5f),
                                                              centre.z));
            cells.emplace_back(cell->GetTransform());
        }
    cellColumns = columns;
}

void tmDynamicGridParentAssigner::Assign() {
    if (!gridRoot || !extentsMarker) {
        Engine::Debug::LogWarning("tmDynamicGridParentAssigner: " + GetGameObject()->Name() +
                                  " needs a grid root and an extents marker");
        return;
    }
    // Gathered first: moving an object changes the lists walked here.
    // The batched instances that batching puts into a cell stay where they are.
    const auto placed = [](const Engine::Transform* child) { return !child->GetGameObject()->GetComponent<tmBatchedInstance>(); };
    // The grid root may be this very object, in which case the cells are direct children too;
    // IsCell keeps them from being sorted into one another.
    std::vector<Engine::Transform*> objects;
    for (Engine::Transform* child : GetTransform()->Children())
        if (child != gridRoot.Get() && !IsCell(child) && placed(child)) objects.push_back(child);
    std::vector<Engine::Ref<Engine::Transform>> oldCells;
    for (const auto& cell : cells)
        if (cell) {
            for (Engine::Transform* child : cell->Children())
                if (placed(child)) objects.push_back(child);
            oldCells.push_back(cell);
        }

    // The column count is compared besides the total, since 2 by 3 and 3 by 2 both make 6 cells.
    // One destroyed cell is enough to make the whole grid anew.
    const bool shaped = cellColumns == Columns() && cells.size() == static_cast<std::size_t>(Columns() * Rows()) &&
                        std::all_of(cells.begin(), cells.end(), [](const auto& cell) { return static_cast<bool>(cell); });
    if (!shaped) MakeCells();
    else oldCells.clear();

    for (Engine::Transform* object : objects) {
        const auto [column, row] = CellIndexOf(object->Position());
        Engine::Transform* cell = Cell(column, row);
        if (!cell) continue;
        if (object->Parent() != cell) object->SetParent(cell, true);
        for (tmBatchObject* piece : object->GetGameObject()->GetComponentsInChildren<tmBatchObject>(true)) {
            // A piece that stays in its cell keeps its batch, so a repeated Assign rebuilds only
            // what changed cells.
            if (piece->root.Get() == cell) continue;
            piece->root = cell;
            // An inactive piece only has its new root recorded here.
            if (piece->IsActiveAndEnabled()) piece->Rebuild();
        }
    }
    // Comes last, when the collected objects have already moved to the new cells.
    for (const auto& cell : oldCells)
        if (cell) Engine::Object::Destroy(cell->GetGameObject());
}
