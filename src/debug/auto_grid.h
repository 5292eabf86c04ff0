#pragma once
// `AutoGrid`: lays hexagonal cells under its object (odd rows shifted by half a cell) and
// snaps hand-moved cells back onto the lattice, naming each "row_column".

#include <utility>

#include "platform/content/prefab.h"
#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AutoGrid : public Behaviour {
public:
    static constexpr float GridWight = 1.0f;
    static constexpr float GridHeight = 0.866f;

    int wCount = 14;
    int hCount = 9;
    Ref<Prefab> prefab;

    /// Destroys the children and builds `wCount` × `hCount` cells from `prefab`.
    void CreateGrid();
    /// Moves every child onto the cell under it and renames it after that cell.
    void Sort();

    static Vector3 GetNodePosition(int column, int row);
    /// (column, row) of the cell a position lies in.
    static std::pair<int, int> GetPositionNode(Vector3 position);
};

}  // namespace mavo
