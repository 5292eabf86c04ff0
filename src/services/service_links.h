#pragma once
// What the platform services need of the game's core, its Lua host and its resource
// loader. Those folders are written beside this one; until their headers are in the tree
// the services reach them through these narrow links, which start-up wires to the real
// classes (`GameVars`, `GameVersion`, `LuaFacade`, `LuaPort`, `GameLoader`).
//
// Each link has a working default, so the services run on their own in tests.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class SceneObject;
class AudioClip;

/// Loads sound clips by item name ("Sound/Effect/common_itempoptip.mavo3d") and reports
/// on a later frame, on the main thread.
class ClipLoader {
public:
    virtual ~ClipLoader() = default;
    virtual void LoadClip(const std::string& url, std::function<void(Ref<AudioClip>)> done,
                          std::function<void(const std::string& error)> failed) = 0;
};

class ServiceLinks {
public:
    /// `GameVars.isUseSdkLogin`; default: the setting "isUseSdkLogin" (false).
    static std::function<bool()> isUseSdkLogin;
    /// `GameVersion.isOpenShuShu`: the analytics build switch; default: the setting
    /// "isOpenShuShu" (false).
    static std::function<bool()> isOpenAnalytics;
    /// `GameVars.getCommonObj()`: the hidden persistent object "GameVars_common"; default:
    /// found by name, or made.
    static std::function<SceneObject*()> commonObject;
    /// `LuaFacade.SendNotification`; default: nothing.
    static std::function<void(const std::string& name, const Value& body)> sendLuaNotification;
    /// Calls a global Lua function by dotted name (`LuaPort.GetLuaFun`); null when the
    /// function is missing; throws when it raised an error. Default: the main Lua state.
    static std::function<std::optional<std::vector<Value>>(std::string_view name, std::span<const Value> args)> callLua;
    /// `GameVars.loader` for sound clips; default: none (every load fails).
    static ClipLoader* clipLoader;
    /// Installs the UI toolkit event listener's class-wide click-sound handler (a sound
    /// path and a volume scale); default: nothing.
    static std::function<void(std::function<void(const std::string& url, float volumeScale)>)> installClickSound;

    /// Puts every link back to its default (tests).
    static void Reset();

    // The defaults, each usable on its own.
    static SceneObject* DefaultCommonObject();
};

}  // namespace mavo
