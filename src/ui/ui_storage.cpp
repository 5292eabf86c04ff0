/*
 * Resolves designer keys to objects through a map built on the first lookup, while the table
 * filling reads the item list directly. The two differ for a repeated key whose last item is
 * empty: the map keeps the earlier source, the table field ends up nil.
 */
#include "ui/ui_storage.h"

#include "core/log_enable_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

void UIStorage::Build() {
    if (!items || items->Count() == 0) return;
    // The list is live: items a script adds after the first lookup join the map.
    if (isInit && builtCount_ == items->Count()) return;
    isInit = true;
    builtCount_ = items->Count();
    dicItems.clear();
    for (const Ref<UIStorageItem>& item : *items)
        if (item && item->source) dicItems[item->key] = item->source;
}

Object* UIStorage::GetObject(const std::string& key) {
    Build();
    auto it = dicItems.find(key);
    Object* found = it == dicItems.end() ? nullptr : it->second.Get();
    if (!found && LogEnableVars::enableLoadLog) Log::Warning(text::Format("UIStorage not found key  {0}", key));
    return found;
}

SceneObject* UIStorage::GetSceneObject(const std::string& key) {
    Object* found = GetObject(key);
    if (auto* object = dynamic_cast<SceneObject*>(found)) return object;
    if (auto* component = dynamic_cast<Component*>(found)) return &component->sceneObject();
    return nullptr;
}

void UIStorage::FillObjects(const LuaTableRef& table) {
    if (!table || !items) return;
    for (const Ref<UIStorageItem>& item : *items)
        if (item) table.Set<Object*>(item->key, item->source.Get());
}

void UIStorage::FillTableAttr(const LuaTableRef& table, SceneObject* obj) {
    // An object without a UIStorage leaves the table unchanged and raises no error.
    if (!obj) return;
    if (UIStorage* storage = obj->GetComponent<UIStorage>()) storage->FillObjects(table);
}

void UIStorage::FillTableAttr(const LuaTableRef& table) {
    SceneObject* obj = table ? table.Get<SceneObject*>("gameObject") : nullptr;
    // Script views get their scene object from the scripts' behaviour base class.
    if (!obj) throw ArgumentError("lua脚本需要继承LuaBehaviour");
    FillTableAttr(table, obj);
}

void UIStorage::OnDestroy() {
    dicItems.clear();
    // The list itself is emptied, so other holders of the same list see it empty too.
    if (items) items->Clear();
}

}  // namespace mavo
