#pragma once
// What the two window centres share: a root container, a registry of the shown windows by
// id, an id counter and a depth band in which windows are numbered by their order among
// the root's children. `PopUpCenter` and `TopUpCenter` differ only in their band, their id
// prefix and how they show masks; each keeps its own static state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class Module;
class SceneObject;
class TypeInfo;

/// The registry of one centre, in the order windows were entered.
template <class Window>
class WindowRegistry {
public:
    Window* Find(std::string_view id) const;
    void Set(const std::string& id, Window& window);
    void Erase(std::string_view id);
    const std::vector<std::pair<std::string, Handle<Window>>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Handle<Window>>> entries_;
};

/// The shared steps; `Center` supplies the statics and `UpdateDepth`.
template <class Center, class Window>
class WindowCenter {
public:
    static void Init(SceneObject* root);
    static std::string NewId();
    /// Registers, places and shows a window (the same as the "2" form).
    static void Add(Window& window, bool isModel, const Value& showData);
    static void Remove(std::string_view id);
    static void DisposeWindow(Window& window);
    static void HandlerOnClose(Window& window, bool isDispose);
    static void OnCloseWindow(Module* window);
    static void CloseAllWindowWithout(const std::vector<std::string>* names);
    static void Lua_CloseAllWindowWithout(LuaTableRef table);
    static Window* GetWinByName(std::string_view id);
    static bool ContainsWin(std::string_view id);
    static void DepthTop(Window& window);
    static void SetDepthToTop(Window& window);
    static int CompareFunc(Window* a, Window* b);
    static Window& CreateCustomWin(const std::string& viewName, const TypeInfo* winType,
                                   const std::string* viewUrl);
    static Window& CreateLuaWindow(const std::string& luaClass, const std::string& viewName,
                                   const std::string& viewUrl, const TypeInfo* winType = nullptr);

protected:
    /// The window that the root's child `index` carries; null for a mask or any other child,
    /// and for a window being destroyed, which stays among the children until the frame ends
    /// but no longer takes a place.
    static Window* WindowAt(SceneObject& root, int index);
    /// Walks the root's windows in sibling order, giving the i-th its depth; `mask` is
    /// told of each window with a mask after its mask panel was numbered.
    template <class F>
    static void Renumber(F&& mask);
};

}  // namespace mavo
