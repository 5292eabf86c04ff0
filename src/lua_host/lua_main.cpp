#include "lua_host/lua_main.h"

#include "platform/runtime/tasks.h"

#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "debug/fps_text.h"
#include "lua_host/custom_lua_loader.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_host_links.h"
#include "lua_host/lua_main_state.h"
#include "lua_host/lua_table_pack_wrap.h"
#include "lua_host/random_double.h"
#include "lua_host/types.h"
#include "platform/engine/time.h"
#include "platform/mvc/facade.h"
#include "platform/records/lua_pb_module.h"
#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"
#include "platform/script/types.h"

namespace mavo {

namespace {
// The start-up funnel's step for the scripts' start.
constexpr int kStartInitLua = 800;
constexpr int kSweepSlots = 150;
constexpr float kSweepPeriod = 1.5f;
constexpr float kMemoryPeriod = 2.0f;
constexpr Notice kProgressNotice = "LOADING_UPDATE_SCENE_PROGRESS";
}  // namespace

LuaMain::LuaMain() = default;
LuaMain::~LuaMain() = default;

void LuaMain::OnCreate() {
    instance = this;
}

void LuaMain::OnStart() {
    isDebug = GameVars::isDebug;
    Run();
}

void LuaMain::Run() {
    if (LuaHostLinks::loadedData && LuaHostLinks::loadedData(CustomLuaLoader::kArchiveItem)) {
        LoadLuaZipDone();
        return;
    }
    if (!LuaHostLinks::load) {
        Log::Error("LuaMain: no resource loader to fetch {}", CustomLuaLoader::kArchiveItem);
        return;
    }
    Handle<LuaMain> self(this);
    LuaHostLinks::load(CustomLuaLoader::kArchiveItem, [self] {
        if (LuaMain* main = self.Get()) main->LoadLuaZipDone();
    });
}

void LuaMain::LoadLuaZipDone() {
    if (LuaHostLinks::printDot) LuaHostLinks::printDot(kStartInitLua);
    loader_ = std::make_unique<CustomLuaLoader>();
    try {
        loader_->DecodeLuaZip();
    } catch (const std::exception& error) {
        StartFailed(std::string("the script archive cannot be read: ") + error.what());
        return;
    }
    StartRoutine(InitLuaCoroutine());
}

void LuaMain::StartFailed(const std::string& why) {
    if (LuaHostLinks::startFailed) {
        LuaHostLinks::startFailed(why);
    } else {
        Log::Error(why);
    }
}

Routine LuaMain::InitLuaCoroutine() {
    co_await NextFrame{};
    Log::Info("harl InitLuaCoroutine");
    co_await InitLua();
    if (!luaState) co_return;
    mvc::Facade::Instance().SendNotification(kProgressNotice, Value(0.9f));
    co_await NextFrame{};
    // Without the scripts' entry point nothing can drive the game; the start-up sequence,
    // which hears of it, decides what follows.
    LuaFunctionRef start = luaState->GetLuaFunction("Main.Start");
    if (!start) StartFailed("the scripts define no Main.Start");
    start.Call(isDebug);
    mvc::Facade::Instance().SendNotification(kProgressNotice, Value(0.95f));
    co_await NextFrame{};
    if (fnInitDone.Count() > 0) {
        Callback<void()> done = std::move(fnInitDone);
        fnInitDone.Clear();
        done();
    }
}

Routine LuaMain::InitLua() {
    co_await CreateLuaState();
    // A state that could not be made (another one lives) leaves nothing to run.
    if (!luaState) {
        StartFailed("the Lua state could not be made");
        co_return;
    }
    const Bytes* script = loader_->ReadFile(luaPath);
    if (!script) {
        StartFailed(loader_->FindFileError(luaPath));
    } else {
        luaState->DoString(std::string_view(reinterpret_cast<const char*>(script->data()), script->size()),
                           luaPath);
    }
    funUpdate = luaState->GetLuaFunction("GameHeartbeat.Update");
    funLateUpdate = luaState->GetLuaFunction("GameHeartbeat.LateUpdate");
    funFixedUpdate = luaState->GetLuaFunction("GameHeartbeat.FixedUpdate");
}

// One step a frame, so that no frame carries the whole construction.
Routine LuaMain::CreateLuaState() {
    // Libraries: protobuf under both names, struct, lpeg, cjson and cjson.safe; socket.core
    // is preloaded for the scripts that require it.
    luaState = std::make_unique<LuaMainState>();
    luaState->SetSocketLibrary(true);
    luaState->AddPreload("pb", mavo_open_pb);
    luaState->AddPreload("protobuf_c", mavo_open_pb);
    luaState->DoString("require 'pb' require 'protobuf_c'", "libraries");
    luaState->OpenLibraries();
    co_await NextFrame{};

    // The bound classes, script routines run by this component, the hand-written libraries.
    if (LuaHostLinks::registerTypes) LuaHostLinks::registerTypes();
    if (!TypeSlot<RandomDouble>::info) {
        Types types;
        RegisterLuaHostTypes(types);
    }
    luaState->SetRoutineHost(this);
    // From here on the core's notices to the scripts go to their callback.
    HostHooks::sendToScripts = [](std::string_view name, const Value& body) {
        LuaFacade::SendNamed(std::string(name), body);
    };
    if (LuaHostLinks::openIteration) LuaHostLinks::openIteration(*luaState);
    LuaTablePackWrap::Register(*luaState);
    co_await NextFrame{};

    // Class tables, delegate factories and `main_server.random` come from the type tables.
    luaState->BindTypes();
    co_await NextFrame{};

    // The runtime starts clean: the garbage of the construction is collected before the
    // first script runs.
    luaState->Collect();
    luaState->FullGC();
    co_await NextFrame{};
}

void LuaMain::Update() {
    if (luaState && funUpdate) funUpdate.Call(Time::deltaTime(), Time::unscaledDeltaTime());
}

void LuaMain::FixedUpdate() {
    if (luaState && funFixedUpdate) funFixedUpdate.Call(Time::fixedDeltaTime());
}

void LuaMain::LateUpdate() {
    if (!luaState) return;
    if (funLateUpdate) funLateUpdate.Call();
    luaState->Collect();
    float now = Time::realtimeSinceStartup();
    if (FPSText::isActiveFpsShow && now >= nextUpdateMemoryTime) {
        nextUpdateMemoryTime = now + kMemoryPeriod;
        FPSText::moreText =
            fmt::format("Lua: {:.2f}MB \nLuaObj: {}", GetLuaMemory(), luaState->Pool().Count());
    }
    if (now > nextLuaGCCheckTime) {
        UpdateGCCheck(kSweepSlots);
        nextLuaGCCheckTime = now + kSweepPeriod;
    }
}

void LuaMain::FullGCCheck() {
    gcIndex = 0;
    UpdateGCCheck(std::numeric_limits<int>::max());
}

void LuaMain::UpdateGCCheck(int checkCount) {
    if (!luaState) return;
    LuaObjectPool& pool = luaState->Pool();
    int slots = pool.SlotCount();
    int64_t end = std::min<int64_t>(int64_t{gcIndex} + checkCount, slots);
    for (int64_t slot = gcIndex; slot < end; ++slot) {
        if (pool.IsSlotDestroyed(static_cast<int>(slot))) pool.RemoveSlot(static_cast<int>(slot));
    }
    // A pool that shrank below the index gives an empty pass and starts again at 0.
    gcIndex = end >= slots ? 0 : static_cast<int>(end);
}

float LuaMain::GetLuaMemory() const {
    return luaState ? static_cast<float>(luaState->MemoryKB() * (1.0 / 1024.0)) : 0.0f;
}

void LuaMain::TestProfile() {
    if (luaState) luaState->FullGC();
}

void LuaMain::OnDestroy() {
    if (instance == this) instance = nullptr;
    funUpdate.Dispose();
    funLateUpdate.Dispose();
    funFixedUpdate.Dispose();
    if (luaState && luaState->IsRunning()) {
        // A script destroyed the object that holds its own state (a scene load from Lua that
        // replaces this one): the state closes once that call has returned.
        std::shared_ptr<LuaMainState> closing(std::move(luaState));
        tasks::PostToMainThread([closing] { closing->Destroy(); });
    } else if (luaState) {
        luaState->Destroy();
        luaState.reset();
    }
}

}  // namespace mavo
