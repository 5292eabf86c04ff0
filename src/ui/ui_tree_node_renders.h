#pragma once
// The host's two tree node renders: a label that shows the node's data as text and a marker
// shown while selected; the trunk also shows which of its open and close markers applies.

#include "ui/ui_item_render.h"

namespace mavo {

class UILabel;

class UITreeNodeLeafRender : public UITreeNodeRender {
public:
    Handle<SceneObject> selectObj;
    Handle<UILabel> label;

    void SetData(const Value& value) override;
    void SetSelected(bool value) override;
};

class UITreeNodeTrunkRender : public UITreeNodeLeafRender {
public:
    Handle<SceneObject> openTips;
    Handle<SceneObject> closeTips;

    void SetIsOpen(bool value) override;
    void SetIsHideTips(bool value) override;
};

}  // namespace mavo
