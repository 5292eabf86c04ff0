#pragma once
// The hidden instance of an item template that the lists of entries of differing sizes
// bind an entry to, to read the size its item class gives the widget in `SetData`.

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

class SceneObject;
class UIItemRender;
class UIListBase;
class UIWidget;

class ListItemMeasurer {
public:
    /// Instantiates `prefab` under `parent` at (1500, 1500, 1), outside the clipping panel.
    void Create(const Object& prefab, SceneObject& parent);
    /// The set-up the lists of differing sizes share, once their panel and template are
    /// known: the window's size into `viewSize`, a "content" child of that size (pivot top
    /// left) as the list's content, and the measuring instance beside the clipping panel.
    Handle<UIWidget> SetUpList(UIListBase& list, Vector2& viewSize);
    bool exists() const;
    UIItemRender* render() const;
    /// Binds `value` and reads the width and height of the widget on the instance's root.
    Vector2 Measure(const Value& value) const;
    void Destroy();

private:
    Ref<SceneObject> instance_;
};

/// The "content" object of a list of differing sizes: a child of the list carrying a widget
/// of the window's size with the given pivot, at local zero and scale one.
Handle<UIWidget> CreateSizedContent(SceneObject& list, Vector2 size, UIWidget::Pivot pivot);

}  // namespace mavo
