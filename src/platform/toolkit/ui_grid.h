#pragma once
// A grid lays its children out in cells, in rows or columns of `maxPerLine` (0: one line),
// sorted by name or position when asked. It repositions at start and whenever asked.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1, CellSnap = 2 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool hideInactive = false;
    bool keepWithinPanel = false;
    std::function<bool(const Transform&, const Transform&)> onCustomSort;
    Callback<void()> onReposition;
    /// Set to reposition at the next late update.
    bool repositionNow = false;

    std::vector<Transform*> GetChildList() const;
    virtual void Reposition();

    void OnStart() override;
    void LateUpdate() override;
};

}  // namespace mavo
