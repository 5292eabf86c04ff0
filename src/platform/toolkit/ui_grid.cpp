/*
 * Collects the child transforms, sorts them if asked, gives each a cell by its index in the list
 * and shifts the whole block by the pivot. The snapping arrangement instead rounds each child's
 * present position to the nearest cell. The layout runs at start and at a late update that finds
 * the flag set. Its callback comes last, when positions are final and a parent scroll view has
 * been asked to restrict itself.
 */
#include "platform/toolkit/ui_grid.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (const auto& child : transform().Children()) {
        // Objects awaiting destruction can still be among the children and would otherwise hold a
        // cell.
        if (child->IsDestroyed() || child->IsDestroyPending()) continue;
        if (hideInactive && !child->activeSelf()) continue;
        list.push_back(&child->transform());
    }
    // The sorts are stable, so children that compare equal keep their order under the parent.
    auto byName = [](const Transform* a, const Transform* b) { return a->name() < b->name(); };
    switch (sorting) {
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(), byName);
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
                return a->localPosition().x < b->localPosition().x;
            });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
                // Y grows upwards, so the larger y comes first and the list runs from top to
                // bottom.
                return a->localPosition().y > b->localPosition().y;
            });
            break;
        case Sorting::Custom:
            if (onCustomSort)
                std::stable_sort(list.begin(), list.end(), [&](const Transform* a, const Transform* b) {
                    return onCustomSort(*a, *b);
                });
            break;
        default:
            break;
    }
    return list;
}

void UIGrid::Reposition() {
    // Cleared before the work, so a request made by an onReposition handler survives until the
    // next late update.
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    if (arrangement == Arrangement::CellSnap) {
        for (Transform* t : list) {
            Vector3 p = t->localPosition();
            // An axis with a cell size of 0 or less is left as it is, which also avoids dividing
            // by zero. With width 200, x 290 rounds to 200.
            if (cellWidth > 0) p.x = std::round(p.x / cellWidth) * cellWidth;
            if (cellHeight > 0) p.y = std::round(p.y / cellHeight) * cellHeight;
            t->SetLocalPosition(p);
        }
    } else {
        const int n = static_cast<int>(list.size());
        const int perLine = maxPerLine > 0 ? maxPerLine : n;
        int x = 0, y = 0, maxX = 0, maxY = 0;
        std::vector<Vector3> places;
        places.reserve(list.size());
        for (int i = 0; i < n; ++i) {
            // x counts cells along a line and y counts lines; the vertical arrangement swaps their
            // axes. With three per line and 200 by 200 cells, the fifth child has x 1, y 1 and
            // lands at 200, -200.
            Vector3 p = arrangement == Arrangement::Horizontal ? Vector3(cellWidth * x, -cellHeight * y, 0)
                                                               : Vector3(cellWidth * y, -cellHeight * x, 0);
            places.push_back(p);
            maxX = std::max(maxX, arrangement == Arrangement::Horizontal ? x : y);
            maxY = std::max(maxY, arrangement == Arrangement::Horizontal ? y : x);
            if (++x >= perLine && perLine > 0) {
                x = 0;
                ++y;
            }
        }
        // The pivot says which point of the whole block sits at the grid's origin.
        const Vector2 po = UIWidget::PivotOffset(pivot);
        // The block is measured between cell origins: with three columns of 200, maxX is 2, so
        // po.x 0.5 shifts by 200 and the middle column sits at 0.
        const float fx = Mathf::Lerp(0, maxX * cellWidth, po.x);
        const float fy = Mathf::Lerp(-maxY * cellHeight, 0, po.y);
        for (int i = 0; i < n; ++i) {
            Vector3 p = places[static_cast<size_t>(i)];
            p.x -= fx;
            p.y -= fy;
            // Only x and y belong to the grid; the child's own z is kept.
            p.z = list[static_cast<size_t>(i)]->localPosition().z;
            list[static_cast<size_t>(i)]->SetLocalPosition(p);
        }
    }
    if (keepWithinPanel) {
        if (auto* sv = sceneObject().GetComponentInParent<UIScrollView>()) sv->RestrictWithinBounds(true);
    }
    onReposition();
}

void UIGrid::OnStart() {
    Reposition();
}

void UIGrid::LateUpdate() {
    if (repositionNow) Reposition();
}

}  // namespace mavo
