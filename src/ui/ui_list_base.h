#pragma once
// What every virtualised list shares: the clipping panel and its scroll view found above
// the list, the drag state the scroll view reports, the data sequence the scripts hand in,
// and the drag lock that keeps item drags from scrolling for a while.
//
// A list that lacks its panel, scroll view or item template is a script error that names
// the list and what is missing; so is a cell size of zero or less.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/routine.h"

namespace mavo {

class SceneObject;
class UIPanel;
class UIScrollView;
class UIDragScrollView;

class UIListBase : public Behaviour {
public:
    /// The item view template: a template asset or a scene object to copy.
    Ref<Object> itemPrefab;
    /// The data values in order; shared live with the scripts (the list owns the sequence).
    Ref<ValueList> dataList = Make<ValueList>();
    Handle<UIPanel> mPanel;
    Handle<UIScrollView> mScrollView;
    /// The object under which the item views are created.
    Handle<SceneObject> content;
    /// The item view under the finger while the list is dragged.
    Handle<SceneObject> pressObj;
    bool isDraging = false;

    int Count() const { return dataList ? dataList->Count() : 0; }
    /// Disables the item drag components under the list for `lockTime` seconds of game time.
    void DelayDragEnabled(float lockTime);
    /// A new instance of `prefab` (a template asset or a scene object) as a child of
    /// `parent`, with its local placement reset and the parent's layer.
    static Ref<SceneObject> InstantiateUnder(const Object& prefab, SceneObject& parent);

    void OnCreate() override;
    void OnDestroy() override;

protected:
    /// Finds the panel and its scroll view and hooks the drag events; true when both exist.
    /// With `required` a missing one throws, naming the list.
    bool FindPanel(bool required);
    /// Throws unless the item template is set.
    void RequireTemplate() const;
    /// Whether the panel, scroll view and template are there to set up with; with
    /// `required`, what is missing throws.
    bool HasParts(bool required);
    /// Throws naming the list and the field unless `size` is positive.
    void RequirePositive(const char* field, int size) const;
    /// The error text prefix: the class and the list's object.
    std::string Who() const;
    virtual const char* className() const = 0;
    /// The panel's clipping window moved.
    virtual void OnClipMove(UIPanel* panel) {}
    /// The item drag components the lock switches: the list's own kind by default.
    virtual bool LocksToolkitDrags() const { return false; }
    /// Releases the scroll view's press, ending a drag whose item was parked under the finger.
    void ReleaseScrollPress();
    /// The panel's four world corners in `content`'s space: (left, bottom, right, top).
    Vector4 WindowInContent() const;

private:
    void OnClipMoveHook(UIPanel* panel);
    void OnDragStarted();
    void OnDragFinished();
    Routine DragLock(float lockTime);
    bool hooked_ = false;
    // Drag locks overlap (an effect's, then a removal's): the drag components switched off
    // by any of them, and the lock that ends last, which switches them all back on.
    std::vector<Handle<UIDragScrollView>> locked_;
    double lockEnd_ = 0;
    int lockSerial_ = 0;
    int lastLock_ = 0;
};

}  // namespace mavo
