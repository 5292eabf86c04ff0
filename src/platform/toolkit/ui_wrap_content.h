#pragma once
// An endless strip: a few item objects under a scroll view are moved from one end to the
// other as the content scrolls, and told which item of the data they show now.

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class UIPanel;
class UIScrollView;

class UIWrapContent : public Behaviour {
public:
    /// Distance between items, in UI units.
    int itemSize = 100;
    bool cullContent = true;
    /// The data range; equal values mean no limit.
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;
    /// (item object, its place among the children, the data index it shows now).
    Callback<void(SceneObject*, int, int)> onInitializeItem;

    /// Sorts the items by position and places them `itemSize` apart from the strip's origin.
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    /// Moves items that left the view to the other end.
    void WrapContent();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Finds the scroll view above and listens to its panel's moves; false without one.
    bool Connect();
    void WrapContentOnMove(UIPanel*) { WrapContent(); }
    void ResetChildPositions();
    void UpdateItem(Transform& item, int index);
    bool horizontal_ = false;
    std::vector<Transform*> children_;
    Handle<UIPanel> panel_;
    Handle<UIScrollView> scroll_;
    bool firstTime_ = true;
};

}  // namespace mavo
