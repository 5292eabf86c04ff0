// Script routines: Lua coroutines driven by the host's routine runner.
//
// Each Lua coroutine is wrapped in a C++ `Routine` that resumes it and waits for what it
// yielded: nothing (the next frame), a number of scaled seconds, `WaitForSeconds(s)`,
// `WaitForRealSeconds(s)`, `WaitForFrames(n)`, `WaitForEndOfFrame()`, an `AsyncOperation`
// or another routine. The routine dies with its owner; an error inside it is logged with
// the coroutine's traceback and ends only that routine.

#include "platform/runtime/async_operation.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_internal.h"

namespace mavo {

namespace {

// The defaults mean one frame. A bare yield, or a yielded value that ReadWait does not know, such
// as a string, leaves them in place, so the script just goes on in the next frame. The two Refs
// hold their targets during the wait, because the yielded values are cleared from the Lua stack
// before it starts.
struct ScriptWait {
    enum class Kind { Frames, Seconds, RealSeconds, EndOfFrame, Operation, Routine };
    Kind kind = Kind::Frames;
    double amount = 1;
    Ref<AsyncOperation> operation;
    Ref<RoutineState> routine;
};

void ReadWait(lua_State* co, ScriptWait& wait) {
    // Only the first yielded value counts; further ones are ignored.
    if (lua_gettop(co) < 1) return;
    if (lua_type(co, 1) == LUA_TNUMBER) {
        wait.kind = ScriptWait::Kind::Seconds;
        wait.amount = lua_tonumber(co, 1);
    } else if (auto* box = lua::ToBox<lua::WaitBox>(co, 1, lua::kWaitTag)) {
        wait.amount = box->amount;
        switch (box->kind) {
            case lua::WaitBox::Frames:
                wait.kind = ScriptWait::Kind::Frames;
                break;
            case lua::WaitBox::Seconds:
                wait.kind = ScriptWait::Kind::Seconds;
                break;
            case lua::WaitBox::RealSeconds:
                wait.kind = ScriptWait::Kind::RealSeconds;
                break;
            default:
                wait.kind = ScriptWait::Kind::EndOfFrame;
                break;
        }
    } else if (auto* box = lua::ToBox<lua::ObjectBox>(co, 1, lua::kObjectTag)) {
        // A box with a null object fails both casts and falls back to the one-frame wait.
        if (auto* operation = dynamic_cast<AsyncOperation*>(box->object)) {
            wait.kind = ScriptWait::Kind::Operation;
            wait.operation = Ref<AsyncOperation>(operation);
        } else if (auto* routine = dynamic_cast<RoutineState*>(box->object)) {
            wait.kind = ScriptWait::Kind::Routine;
            wait.routine = Ref<RoutineState>(routine);
        }
    }
}

// Resumes the coroutine; false once it has returned or failed, or its state is closed.
bool ResumeScript(const LuaRef& thread, int argCount, ScriptWait& wait) {
    lua_State* L = thread.State();
    if (!L) return false;
    thread.Push(L);
    lua_State* co = lua_tothread(L, -1);
    // The thread can leave the stack at once: the registry slot behind the reference keeps it from
    // being collected.
    lua_pop(L, 1);
    if (!co) return false;
    // On the first resume the coroutine's stack holds the function and its arguments. On later
    // ones it is empty and argCount is 0, so a yield in the script returns no values.
    int status = lua_resume(co, argCount);
    if (status == 0) return false;
    if (status != LUA_YIELD) {
        const char* message = lua_tostring(co, -1);
        // A failed coroutine keeps its frames, so its call chain can still be walked here. The
        // text is built on L, apart from the stack being examined.
        luaL_traceback(L, co, message ? message : "(error without a message)", 0);
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        lua_settop(co, 0);
        Log::Error("script routine: " + text);
        return false;
    }
    ReadWait(co, wait);
    lua_settop(co, 0);
    return true;
}

Routine RunScript(LuaRef thread, int argCount) {
    // The arguments belong to the first resume only. A function started with two gets 2 here, then
    // 0 on each later round. The thread is taken by value so that it lives in this routine's frame
    // and anchors the Lua coroutine as long as the routine exists.
    int pending = argCount;
    while (true) {
        ScriptWait wait;
        if (!ResumeScript(thread, pending, wait)) co_return;
        pending = 0;
        switch (wait.kind) {
            case ScriptWait::Kind::Frames: {
                // Fractions are cut and the result is at least one: 2.7 waits 2 frames, 0 or -3
                // waits 1.
                int frames = std::max(1, static_cast<int>(wait.amount));
                for (int i = 0; i < frames; ++i) co_await NextFrame{};
                break;
            }
            case ScriptWait::Kind::Seconds:
                co_await WaitSeconds{static_cast<float>(wait.amount)};
                break;
            case ScriptWait::Kind::RealSeconds:
                co_await WaitRealSeconds{static_cast<float>(wait.amount)};
                break;
            case ScriptWait::Kind::EndOfFrame:
                co_await EndOfFrame{};
                break;
            case ScriptWait::Kind::Operation:
                co_await wait.operation;
                break;
            // Polled once a frame. A routine that is already done costs no frame, and the script
            // is resumed straight away.
            case ScriptWait::Kind::Routine:
                while (!wait.routine->IsDone()) co_await NextFrame{};
                break;
        }
    }
}

// Moves the function at `first` and the arguments after it to a new coroutine and starts it.
Ref<RoutineState> StartOnNewThread(lua_State* L, Object* owner, int first) {
    // For a function at 1 with two arguments the top is 3, so count is 3: three values move over
    // and count - 1 = 2 are arguments.
    int count = lua_gettop(L) - first + 1;
    lua_State* co = lua_newthread(L);
    // The reference must be taken before the pop, or nothing would hold the new thread against a
    // collection.
    LuaRef thread = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    // Copies are pushed and moved, so the originals stay on L and the caller has to clear them.
    for (int i = first; i <= first + count - 1; ++i) lua_pushvalue(L, i);
    lua_xmove(L, co, count);
    return RoutineRunner::Instance().Start(owner, RunScript(std::move(thread), count - 1));
}

bool RunStart(lua_State* L) {
    // The C++ work is kept apart from lua_error, which leaves the calling function without a
    // normal return. By then this function has returned and its strings and Refs are destroyed;
    // only the message is left on the Lua stack.
    try {
        lua::SetArgumentShift(0);
        if (lua_type(L, 1) != LUA_TFUNCTION) lua::ThrowArgument(L, 1, "function");
        LuaState* state = LuaState::Main();
        // A routine started from a script has no owner of its own choosing and is tied to the
        // state's host object.
        Ref<RoutineState> routine = StartOnNewThread(L, state->RoutineHost(), 1);
        lua::PushObject(L, routine.Get());
        return true;
    } catch (const std::exception& e) {
        lua::PushError(L, std::string("StartRoutine: ") + e.what());
        return false;
    }
}

int StartRoutineFunction(lua_State* L) {
    if (RunStart(L)) return 1;
    return lua_error(L);
}

int StopRoutineFunction(lua_State* L) {
    // Anything that is not a routine, nil included, is ignored without an error.
    if (auto* box = lua::ToBox<lua::ObjectBox>(L, 1, lua::kObjectTag)) {
        if (auto* routine = dynamic_cast<RoutineState*>(box->object)) routine->Stop();
    }
    return 0;
}

void PushWait(lua_State* L, int kind, double amount) {
    // A plain tagged block that ReadWait recognises by its tag. Making one does not wait: the
    // script has to yield it.
    auto* box = static_cast<lua::WaitBox*>(lua_newuserdata(L, sizeof(lua::WaitBox)));
    box->tag = lua::kWaitTag;
    box->kind = kind;
    box->amount = amount;
}

int WaitForSeconds(lua_State* L) {
    PushWait(L, lua::WaitBox::Seconds, luaL_checknumber(L, 1));
    return 1;
}
int WaitForRealSeconds(lua_State* L) {
    PushWait(L, lua::WaitBox::RealSeconds, luaL_checknumber(L, 1));
    return 1;
}
int WaitForFrames(lua_State* L) {
    // A missing or nil count means one frame.
    PushWait(L, lua::WaitBox::Frames, luaL_optnumber(L, 1, 1));
    return 1;
}
int WaitForEndOfFrame(lua_State* L) {
    PushWait(L, lua::WaitBox::EndOfFrame, 0);
    return 1;
}

}  // namespace

namespace lua {
void OpenRoutines(lua_State* L) {
    const luaL_Reg functions[] = {{"StartRoutine", StartRoutineFunction},
                                  {"StopRoutine", StopRoutineFunction},
                                  {"WaitForSeconds", WaitForSeconds},
                                  {"WaitForRealSeconds", WaitForRealSeconds},
                                  {"WaitForFrames", WaitForFrames},
                                  {"WaitForEndOfFrame", WaitForEndOfFrame},
                                  {nullptr, nullptr}};
    // The entry with the null name ends the loop.
    for (const luaL_Reg* f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setglobal(L, f->name);
    }
}
}  // namespace lua

Ref<RoutineState> LuaState::StartRoutine(Object* owner, const LuaFunctionRef& function) {
    lua_State* L = core_->L;
    if (!L || !function.IsAlive()) return {};
    int top = lua_gettop(L);
    function.Push(L);
    // Only the function stands from top + 1 on, so the routine starts with no arguments. The
    // settop below then removes the original that StartOnNewThread left behind.
    Ref<RoutineState> routine = StartOnNewThread(L, owner, top + 1);
    lua_settop(L, top);
    return routine;
}

}  // namespace mavo
