/*
 * Finds the size of a list entry by binding its value to one live template instance that stands
 * far off at (1500, 1500) and reading the widget's size back. SetUpList reads the window size,
 * makes the content object and then creates that instance, after which Measure can be called for
 * one value after another. Without an instance Measure returns a zero size.
 */
#include "ui/list_item_measurer.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_item_render.h"
#include "ui/ui_list_base.h"

namespace mavo {

void ListItemMeasurer::Create(const Object& prefab, SceneObject& parent) {
    instance_ = UIListBase::InstantiateUnder(prefab, parent);
    instance_->transform().SetLocalPosition(Vector3(1500, 1500, 1));
    // Its item class must be alive to size the widget as it binds.
    instance_->SetActive(true);
    // A template without an item class gets the plain one, so that render() has something for
    // Measure to bind.
    if (!instance_->GetComponent<UIItemRender>()) instance_->AddComponent<UIItemRender>();
}

bool ListItemMeasurer::exists() const {
    return instance_ && !instance_->IsDestroyed();
}

UIItemRender* ListItemMeasurer::render() const {
    return exists() ? instance_->GetComponent<UIItemRender>() : nullptr;
}

Vector2 ListItemMeasurer::Measure(const Value& value) const {
    UIItemRender* item = render();
    if (!item) return {};
    // The item class sizes its widget inside `SetData`; the size is read right after.
    item->SetData(value);
    // SetData has just run item code, so the instance is checked again before its widget is read.
    const UIWidget* widget = exists() ? instance_->GetComponent<UIWidget>() : nullptr;
    return widget ? widget->localSize() : Vector2();
}

Handle<UIWidget> ListItemMeasurer::SetUpList(UIListBase& list, Vector2& viewSize) {
    UIPanel& panel = *list.mPanel;
    const Vector4 clip = panel.finalClipRegion();
    viewSize = Vector2(clip.z, clip.w);
    Handle<UIWidget> widget = CreateSizedContent(list.sceneObject(), viewSize, UIWidget::Pivot::TopLeft);
    list.content = Handle<SceneObject>(&widget->sceneObject());
    // A panel without a parent takes the instance under itself.
    Transform* outside = panel.transform().parent();
    Create(*list.itemPrefab, outside ? outside->sceneObject() : panel.sceneObject());
    return widget;
}

void ListItemMeasurer::Destroy() {
    if (exists()) DestroyImmediate(instance_.Get());
    instance_ = nullptr;
}

Handle<UIWidget> CreateSizedContent(SceneObject& list, Vector2 size, UIWidget::Pivot pivot) {
    Ref<SceneObject> object = UIToolkit::AddChild(list);
    object->SetName("content");
    auto& widget = object->AddComponent<UIWidget>();
    widget.SetPivot(pivot);
    // The casts drop fractions: a width of 320.8 becomes 320.
    widget.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    object->transform().SetLocalPosition(Vector3());
    object->transform().SetLocalScale(Vector3::one());
    return Handle<UIWidget>(&widget);
}

}  // namespace mavo
