#pragma once
// `UIStorage`: the named references of a view template. The designer lists labels, buttons,
// child objects and components on the view's root; host code fetches them by key and script
// views copy all of them into their Lua table at once.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;

class UIStorage : public Behaviour {
public:
    /// One named reference.
    class UIStorageItem final : public Object {
    public:
        std::string key;
        /// A scene object or a component.
        Handle<Object> source;
        /// Shown by the editor; not read at run time.
        std::string typeName;
    };

    /// The designer's list, in the designer's order.
    Ref<List<Ref<UIStorageItem>>> items = Make<List<Ref<UIStorageItem>>>();
    std::string searchKeyName;

    /// The reference stored under `key`, or null; a later item of a repeated key wins.
    Object* GetObject(const std::string& key);
    /// The scene object under `key`: the object itself or the object of a stored component.
    SceneObject* GetSceneObject(const std::string& key);
    /// Sets the table's field `key` to each item's source, in order (empty sources: nil).
    void FillObjects(const LuaTableRef& table);
    static void FillTableAttr(const LuaTableRef& table, SceneObject* obj);
    /// As above with the table's own "gameObject"; a table without one is an error.
    static void FillTableAttr(const LuaTableRef& table);

    void OnCreate() override { SetEnabled(false); }
    void OnDestroy() override;

private:
    void Build();
    std::unordered_map<std::string, Handle<Object>> dicItems;
    bool isInit = false;
    // How many items the map was built from.
    int builtCount_ = 0;
};

}  // namespace mavo
