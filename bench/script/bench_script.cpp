// Lua calling into the host through the binding, beside the same calls through Lua C
// functions written by hand with the usual checks. Prints both timings and their ratio.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace {

using namespace mavo;

class Base : public Object {
public:
    int value = 0;
    int Inherited(int amount) { return value += amount; }
};

class Derived final : public Base {};

constexpr int kCalls = 1000;

const char kLoops[] = R"lua(
function callMethod(obj, n)
  for i = 1, n do obj:Inherited(1) end
end
function readWrite(obj, n)
  for i = 1, n do obj.value = obj.value + 1 end
end
)lua";

// ---- The hand-written binding: a checked userdata with its own C functions. ----------------

struct HandBox {
    Derived* object;
};

// Methods: the metatable's __index is the method table itself, the fastest a hand-written
// binding gets. Fields: __index and __newindex are C functions that compare the key.
const char kHandMethods[] = "HandMethods";
const char kHandFields[] = "HandFields";

Derived* CheckHand(lua_State* L, const char* metatable) {
    auto* box = static_cast<HandBox*>(luaL_checkudata(L, 1, metatable));
    if (!box->object) luaL_argerror(L, 1, "null object");
    return box->object;
}

int HandInherited(lua_State* L) {
    Derived* self = CheckHand(L, kHandMethods);
    int amount = static_cast<int>(luaL_checkinteger(L, 2));
    lua_pushinteger(L, self->Inherited(amount));
    return 1;
}

int HandIndex(lua_State* L) {
    Derived* self = CheckHand(L, kHandFields);
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "value") == 0) {
        lua_pushinteger(L, self->value);
        return 1;
    }
    return luaL_error(L, "no field %s", key);
}

int HandNewIndex(lua_State* L) {
    Derived* self = CheckHand(L, kHandFields);
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "value") == 0) {
        self->value = static_cast<int>(luaL_checkinteger(L, 3));
        return 0;
    }
    return luaL_error(L, "no field %s", key);
}

/// One state with a bound object `bound` and a hand-bound object `hand` of the same class.
struct Fixture {
    Fixture() {
        static bool registered = [] {
            Types types;
            types.Class<Base>("Bench.Base")
                .Field("value", &Base::value)
                .Method("Inherited", &Base::Inherited);
            types.Class<Derived, Base>("Bench.Derived");
            return true;
        }();
        (void)registered;
        state.BindTypes();
        state.DoStringOrThrow(kLoops, "bench");
        lua_State* L = state.Raw();
        luaL_newmetatable(L, kHandMethods);
        lua_newtable(L);
        lua_pushcfunction(L, HandInherited);
        lua_setfield(L, -2, "Inherited");
        lua_setfield(L, -2, "__index");
        lua_pop(L, 1);
        luaL_newmetatable(L, kHandFields);
        lua_pushcfunction(L, HandIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, HandNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pop(L, 1);
        callMethod = state.GetFunction("callMethod");
        readWrite = state.GetFunction("readWrite");
    }

    void PushHand(const char* metatable) {
        lua_State* L = state.Raw();
        auto* box = static_cast<HandBox*>(lua_newuserdata(L, sizeof(HandBox)));
        box->object = hand.Get();
        luaL_getmetatable(L, metatable);
        lua_setmetatable(L, -2);
    }

    LuaState state;
    Ref<Derived> bound = Make<Derived>();
    Ref<Derived> hand = Make<Derived>();
    LuaFunctionRef callMethod;
    LuaFunctionRef readWrite;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Loop(benchmark::State& run, const LuaFunctionRef& loop, const char* handMetatable) {
    Fixture& f = Shared();
    lua_State* L = f.state.Raw();
    // One userdata serves every iteration.
    if (handMetatable) {
        f.PushHand(handMetatable);
    } else {
        LuaType<Derived*>::Push(L, f.bound.Get());
    }
    LuaRef object = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    for (auto _ : run) {
        loop.InvokeOrThrow<void>(object, kCalls);
    }
    run.SetItemsProcessed(run.iterations() * kCalls);
}

void MethodBound(benchmark::State& run) {
    Loop(run, Shared().callMethod, nullptr);
}
void MethodHand(benchmark::State& run) {
    Loop(run, Shared().callMethod, kHandMethods);
}
void FieldBound(benchmark::State& run) {
    Loop(run, Shared().readWrite, nullptr);
}
void FieldHand(benchmark::State& run) {
    Loop(run, Shared().readWrite, kHandFields);
}

// Each timing is the fastest of several runs, taken in shuffled order, so that load from
// elsewhere on the machine, which only ever slows a run down, does not decide a ratio.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->Repetitions(9)
        ->ComputeStatistics("min", Fastest)
        ->ReportAggregatesOnly(true);
}

/// Prints the console report, then each bound timing over its hand-written one (fastest runs).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (fastest || run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const char* name : {"LuaInheritedMethod", "LuaFieldReadWrite"}) {
            auto bound = times_.find(std::string(name) + "/bound");
            auto hand = times_.find(std::string(name) + "/hand");
            if (bound == times_.end() || hand == times_.end() || hand->second <= 0) continue;
            std::printf("ratio %s bound/hand: %.2f (budget 1.50)\n", name, bound->second / hand->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    Register("LuaInheritedMethod/bound", MethodBound);
    Register("LuaInheritedMethod/hand", MethodHand);
    Register("LuaFieldReadWrite/bound", FieldBound);
    Register("LuaFieldReadWrite/hand", FieldHand);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
