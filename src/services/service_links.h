#pragma once
// What the platform services need of the game's core, its Lua host, its resource loader
// and the UI toolkit that is not yet in the tree: narrow links that start-up wires to the
// real classes (`GameVars.getCommonObj`, `LuaPort`, `GameLoader`, the event listener's
// click-sound handler). `InstallServicesLinks` puts the services into the core's links.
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
    /// `GameVars.getCommonObj()`: the hidden persistent object "GameVars_common"; default:
    /// found by name, or made.
    static std::function<SceneObject*()> commonObject;
    /// Calls a global Lua function by dotted name (`LuaPort.GetLuaFun`); null when the
    /// function is missing; throws when it raised an error. Default: the main Lua state.
    static std::function<std::optional<std::vector<Value>>(std::string_view name, std::span<const Value> args)> callLua;
    /// `GameVars.loader` for sound clips; default: none (every load fails).
    static ClipLoader* clipLoader;
    /// Installs the UI toolkit event listener's class-wide click-sound handler (a sound
    /// path and a volume scale); default: nothing.
    static std::function<void(std::function<void(const std::string& url, float volumeScale)>)> installClickSound;

    /// Hands the core what it calls in this folder (the sound manager's creation).
    static void InstallServicesLinks();
    /// Puts every link back to its default (tests).
    static void Reset();

    // The defaults, each usable on its own.
    static SceneObject* DefaultCommonObject();
};

}  // namespace mavo
