/*
 * Builds a grid of staggered cells and snaps moved ones back. CreateGrid and Sort share
 * GetNodePosition for placing and CellName for naming, and GetPositionNode is the way back from a
 * point to a cell.
 */
#include "debug/auto_grid.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"

namespace mavo {
namespace {
// Comparing with zero also works for negative rows, where -1 % 2 gives -1.
bool IsOdd(int row) { return row % 2 != 0; }
std::string CellName(int column, int row) { return std::to_string(row) + "_" + std::to_string(column); }
}  // namespace

Vector3 AutoGrid::GetNodePosition(int column, int row) {
    // Cell (2, 1) gets x = 2 + 0.5 + 0.5 = 3 and z = 0.866 + 0.433 = 1.299.
    float x = float(column) + 0.5f + (IsOdd(row) ? 0.5f : 0.0f);
    return Vector3(x, 0, float(row) * 0.866f + 0.433f);
}

std::pair<int, int> AutoGrid::GetPositionNode(Vector3 position) {
    // The row comes first because its parity decides the column's shift: z 1.299 gives row 1, then
    // x 3 gives floor(2.5) = 2.
    int row = static_cast<int>(std::floor(position.z / 0.866f));
    int column = static_cast<int>(std::floor(IsOdd(row) ? position.x - 0.5f : position.x));
    return {column, row};
}

void AutoGrid::CreateGrid() {
    Transform& grid = transform();
    while (grid.childCount() > 0) DestroyImmediate(&grid.GetChild(grid.childCount() - 1).sceneObject());
    // The old cells are already destroyed here, so a missing template leaves the grid empty.
    if (!prefab) {
        Log::Warning("AutoGrid: no cell template");
        return;
    }
    for (int c = 0; c < wCount; ++c) {
        for (int r = 0; r < hCount; ++r) {
            Ref<SceneObject> cell = prefab->Instantiate(&grid);
            cell->SetName(CellName(c, r));
            cell->transform().SetLocalPosition(GetNodePosition(c, r));
        }
    }
}

void AutoGrid::Sort() {
    Transform& grid = transform();
    for (int i = 0; i < grid.childCount(); ++i) {
        Transform& child = grid.GetChild(i);
        auto [column, row] = GetPositionNode(child.position());
        child.SetPosition(GetNodePosition(column, row));
        child.sceneObject().SetName(CellName(column, row));
    }
}

}  // namespace mavo
