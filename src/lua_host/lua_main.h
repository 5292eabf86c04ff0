#pragma once
// `LuaMain`: the component that owns the one Lua state. It has "Lua.txt" deciphered and
// unzipped, builds the state over four frames (libraries; bound classes and hand-written
// libraries; the delegate factories' binding; the runtime's start), runs "Main.lua", calls
// "Main.Start" a frame later and drives the scripts' heartbeat from then on. It also sweeps
// the pool of host objects handed to Lua, a little every 1.5 s and wholly on map changes.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/routine.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class CustomLuaLoader;
class LuaMainState;

class LuaMain : public Behaviour {
public:
    LuaMain();
    ~LuaMain() override;

    /// The live instance: set at creation, cleared when that instance is destroyed.
    static inline LuaMain* instance = nullptr;
    static inline bool isDebug = false;

    std::string luaPath = "Main.lua";
    /// Called once when the scripts have started, then cleared.
    Callback<void()> fnInitDone;

    LuaFunctionRef funUpdate;
    LuaFunctionRef funFixedUpdate;
    LuaFunctionRef funLateUpdate;
    std::unique_ptr<LuaMainState> luaState;
    float nextUpdateMemoryTime = 0;
    float nextLuaGCCheckTime = 0;
    int gcIndex = 0;

    /// Loads "Lua.txt", or uses it at once when the loader already holds it.
    void Run();
    void LoadLuaZipDone();
    /// Sweeps the whole pool (a map change cleared the old map).
    void FullGCCheck();
    /// Drops pool entries of destroyed objects, `checkCount` slots from `gcIndex` on.
    void UpdateGCCheck(int checkCount);
    /// The Lua heap in megabytes.
    float GetLuaMemory() const;
    void TestProfile();

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Routine InitLuaCoroutine();
    Routine InitLua();
    Routine CreateLuaState();
    /// The scripts cannot start; start-up hears of it.
    void StartFailed(const std::string& why);

    std::unique_ptr<CustomLuaLoader> loader_;
};

}  // namespace mavo
