#pragma once
// Tips: transient messages over the game. `TipCenter` is the one front for host and
// scripts; it only sends a facade notification. `SysTipModuleGroup` registers the command
// that turns each notification into a request to open the matching tip module
// ("SystemTip", "SystemGotTip", "SystemAttrTip"), whose `Show` queues the tip.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/module_group.h"
#include "platform/mvc/command.h"
#include "platform/mvc/proxy.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/value.h"

namespace mavo {

class SceneObject;

/// One face placeholder of a text: its character index in the rewritten text, its sprite
/// name and the pixels it reserves.
struct TipFace {
    int textIndex = 0;
    std::string spriteName;
    int width = 0;
};

/// What the chat text helpers make of a text: the text with face placeholders, the faces in
/// order and the height the tallest face needs.
struct TipFaceText {
    std::string newText;
    std::vector<TipFace> faces;
    float needHeight = 0;
};

/// What the tips use of neighbours that may be absent from a build: whether a story plot
/// is playing (system tips are dropped meanwhile), the view storage of a template and the
/// chat text helpers' face finder.
struct TipLinks {
    /// The faces of a text laid out with that character width and line width; unset, a
    /// text has none.
    static inline Link<TipFaceText(const std::string& text, float charWidth, float lineWidth)> findFaces{
        "TipLinks::findFaces"};
    static inline Link<bool()> isStoryPlaying{"TipLinks::isStoryPlaying"};
    /// The object stored under `key` in the view's storage, else a descendant of that name;
    /// null when missing.
    static SceneObject* FindStored(SceneObject& view, const std::string& key);
};

class TipCenter {
public:
    static constexpr const char* SHOW_NEW_SYS_TIP = "SHOW_NEW_SYS_TIP";
    static constexpr const char* SHOW_NEW_POP_TIP = "SHOW_NEW_POP_TIP";
    static constexpr const char* SHOW_NEW_ATTR_TIP = "SHOW_NEW_ATTR_TIP";
    static constexpr const char* ITEM_POP_SOUND = "Sound/Effect/common_itempoptip.mavo3d";

    static void ShowSysTip(const std::string& text, int tipType);
    static void ClearSysTip();
    /// Cannot fail: a tip module that cannot show it is logged.
    static void ShowPopTip(const std::string& text);
    static void ClearPopTip();
    static void ShowItemPopTip(int typeID, int count);
    static void ShowAttrTip(const std::string& text, const Vector3& position);
};

class SysTipModuleProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "SysTipModuleProxy";
    SysTipModuleProxy();
};

class SysTipModuleCommand : public mvc::Command {
public:
    SysTipModuleCommand();
    void Execute(const mvc::Notification& notification) override;
    /// The group's proxy, fetched by name once.
    SysTipModuleProxy* Proxy();

private:
    std::map<std::string, std::function<void(const Value& body)>, std::less<>> handlers_;
    SysTipModuleProxy* proxy_ = nullptr;
};

class SysTipModuleGroup : public ModuleGroup {
public:
    void Init() override;
    void Dispose() override;
    static const std::vector<std::string>& NoticeNames();
};

}  // namespace mavo
