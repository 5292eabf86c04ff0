/*
 * Drives a started game through calls to its bound types with junk values. `SetUp` starts the game
 * and moves the process into a scratch folder. `WalkPart` then picks one share of the registry and
 * hands it to `WalkTypes`, which describes those types as Lua source text, loads walk.lua on top,
 * offers it live objects from the scenes and runs the types one by one. A second thread watches
 * the time each type takes, since a hung call never returns to this one. The order inside
 * `WalkTypes` matters: the `FuzzWalk` table comes first, then walk.lua, live objects, preparation,
 * the pool sweep and the runs.
 */
#include "walk_game.h"

#include <cstdlib>
#include <random>
#include <sstream>

#include "lua_checks.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {

namespace fs = std::filesystem;

namespace {

// Kept out of the walk, with the reason. Everything else is called.
constexpr KeptOut kKeptOut[] = {
    {"Engine.Application.Quit", "quits the process"},
    {"Engine.Application.OpenURL", "hands an address to the desktop's browser"},
    {"PluginsBridge.BridgeControl.Quit", "quits the process through the native bridge"},
    {"Engine.WebSocketClient.Connect", "opens a socket to whatever address the junk names"},
    {"NetWork.Connect", "opens a socket to whatever address the junk names"},
    {"GameNetWork.Connect", "opens a socket to whatever address the junk names"},
    {"HttpPostDingDingRobot.*", "posts to a web hook on the internet"},
    {"HttpPostWebRequest.*", "posts to whatever address the junk names"},
    {"Engine.WebRequest.*", "fetches whatever address the junk names"},
    {"ThinkDataManager.*", "sends analytics events to the receiver address"},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it. The
// list has two readers: the walk setup, and a test that looks each entry up in the registry.
std::span<const KeptOut> KeptOutOfTheWalk() { return kKeptOut; }

namespace {

// Makes a Lua string literal: a"b becomes "a\"b". Only quotes and backslashes are escaped, so the
// text must hold no line break, which would end a short Lua string with a syntax error.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The names are part of the data handed to walk.lua, so a renamed string here changes what the
// script sees. A value outside the listed cases reads as "Static".
const char* KindName(TypeInfo::Kind kind) {
    switch (kind) {
    case TypeInfo::Kind::Class: return "Class";
    case TypeInfo::Kind::ValueRecord: return "ValueRecord";
    case TypeInfo::Kind::Enum: return "Enum";
    case TypeInfo::Kind::Static: return "Static";
    }
    return "Static";
}

const char* MemberKindName(MemberKind kind) {
    switch (kind) {
    case MemberKind::Field: return "Field";
    case MemberKind::Property: return "Property";
    case MemberKind::Method: return "Method";
    case MemberKind::StaticMethod: return "StaticMethod";
    case MemberKind::StaticField: return "StaticField";
    case MemberKind::Constructor: return "Constructor";
    case MemberKind::Constant: return "Constant";
    }
    return "Method";
}

/// One type as a Lua table constructor: own members first, then inherited ones.
std::string Describe(const TypeInfo& type) {
    // The result is a table constructor without a trailing comma; the caller adds the separator.
    // The flags and numbers are written bare, so Lua reads them as booleans and integers, not as
    // texts.
    std::ostringstream out;
    const TypeInfo* component = TypeOf<Component>();
    const TypeInfo* sceneObject = TypeOf<SceneObject>();
    // A class that `TypeOf` does not know gives a null pointer here, and its flag is then false
    // for all types.
    out << "{name=" << Quoted(type.FullName()) << ",kind=\"" << KindName(type.GetKind()) << "\""
        << ",component=" << (component && type.IsA(*component) ? "true" : "false")
        << ",sceneObject=" << (sceneObject && type.IsA(*sceneObject) ? "true" : "false") << ",members={";
    // Climbs from the type to its root. A member declared again in a derived type is therefore
    // listed more than once, with the derived one first and marked own=true.
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        for (const auto& member : t->OwnMembers()) {
            // Constructors are not inherited.
            if (t != &type && member->kind == MemberKind::Constructor) continue;
            out << "{name=" << Quoted(member->name) << ",kind=\"" << MemberKindName(member->kind) << "\""
                << ",arity=" << member->arity << ",required=" << member->required
                << ",get=" << (member->luaGet ? "true" : "false") << ",set=" << (member->luaSet ? "true" : "false")
                << ",own=" << (t == &type ? "true" : "false") << "},";
        }
    }
    out << "}}";
    return out.str();
}

/// The first live instance of each bound class among the objects of every scene.
void CollectLive(SceneObject& object, LuaTableRef& live) {
    // Keeps the first instance offered under a full type name and ignores later ones, so the
    // visiting order decides which object the walk gets. Kinds other than Class are skipped.
    auto offer = [&](Object& o) {
        const TypeInfo& type = TypeRegistry::Instance().Of(o);
        if (type.GetKind() == TypeInfo::Kind::Class && live.Get<Object*>(type.FullName()) == nullptr) {
            live.Set(type.FullName(), Ref<Object>(&o));
        }
    };
    // Depth first: the object itself, its components in order, then each child's whole subtree.
    offer(object);
    for (const Ref<Component>& component : object.Components()) offer(*component);
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) CollectLive(transform.GetChild(i).sceneObject(), live);
}

}  // namespace

Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit) {
    // The clock starts before the thread does; with `since_` still at zero the first check could
    // see a huge span and abort at once. The time is kept as a raw tick count so that it fits an
    // atomic integer.
    since_ = std::chrono::steady_clock::now().time_since_epoch().count();
    thread_ = std::thread([this] {
        while (!stop_) {
            // The poll interval bounds two delays: a hang is noticed up to about 200 ms after the
            // limit, and the destructor may wait as long for the thread to see `stop_`.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            auto since = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since_.load()));
            if (std::chrono::steady_clock::now() - since > limit_) {
                std::fprintf(stderr, "the walk of %s runs past %llds: a hang\n", what_.c_str(),
                             static_cast<long long>(limit_.count()));
                // Ending the process is the way out because the stuck call holds the main thread,
                // which could not act on a flag or an exception raised here.
                std::abort();
            }
        }
    });
}

Watchdog::~Watchdog() {
    // The flag must be set before the join, or the loop would never end. A `std::thread` still
    // joinable at its destruction would terminate the program.
    stop_ = true;
    thread_.join();
}

void Watchdog::Enter(const std::string& what) {
    what_ = what;
    // Restarts the time allowance, so the limit holds for each type and not for the walk as a
    // whole.
    since_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

void WalkGame::SetUp() {
    game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(*game));
    // Files that members write with junk names land in the scratch folder.
    scratch = game->Data() / "scratch";
    fs::create_directories(scratch);
    // Remembered before the switch. If an assertion above ends `SetUp` early the path stays empty,
    // and `TearDown`, which still runs, then leaves the current folder alone.
    previousFolder = fs::current_path();
    fs::current_path(scratch);
    const char* fixed = std::getenv("MAVO_FUZZ_SEED");
    seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("fuzz seed %u (set MAVO_FUZZ_SEED to repeat)\n", seed);
    // Flushed at once because an abort or crash drops buffered output, and the seed is needed most
    // after a crash.
    std::fflush(stdout);
    // Errors the walk provokes are expected by the thousand; keep the output readable.
    Log::SetSink([](LogLevel, const std::string&) {});
}

void WalkGame::TearDown() {
    // Done first, so that log lines written while the game is torn down do not vanish into the
    // empty sink.
    Log::SetSink(nullptr);
    if (!previousFolder.empty()) fs::current_path(previousFolder);
    game.reset();
}

// The pointers belong to the registry. Their order fixes which slice a type falls into, so adding
// a type can shift others to a neighbouring slice.
std::vector<const TypeInfo*> WalkGame::BoundTypes() {
    std::vector<const TypeInfo*> types;
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& type : registry.All()) {
        if (type.get() != &registry.ObjectType()) types.push_back(type.get());
    }
    return types;
}

void WalkGame::WalkPart(int slice, int slices) {
    std::vector<const TypeInfo*> all = BoundTypes();
    ASSERT_GT(all.size(), 200u) << "the registry looks unfilled";
    std::vector<const TypeInfo*> mine;
    for (size_t i = 0; i < all.size(); ++i) {
        // Integer division gives each type exactly one slice and keeps slices contiguous. With 250
        // types in 24 slices, index 10 gives 240 / 250 = 0 and index 11 gives 264 / 250 = 1.
        if (static_cast<int>(i * slices / all.size()) == slice) mine.push_back(all[i]);
    }
    WalkTypes(mine);
}

void WalkGame::WalkTypes(const std::vector<const TypeInfo*>& types) {
    LuaState* lua = LuaState::Main();
    ASSERT_NE(lua, nullptr);
    // `types` is filled in the order of the C++ vector. Lua counts from 1, so types[0] here is
    // entry 1 there, and the calls below pass i + 1.
    std::string setup = "FuzzWalk = { seed = " + std::to_string(seed) + ", live = {}, excluded = {}, types = {\n";
    for (const TypeInfo* type : types) setup += Describe(*type) + ",\n";
    setup += "} }\n";
    // The member under way goes to the error output, so that a crash names it.
    setup += R"(function FuzzWalk.Trace(what) io.stderr:write("  ", what, "\n") end)" "\n";
    for (const KeptOut& kept : KeptOutOfTheWalk()) {
        setup += "FuzzWalk.excluded[" + Quoted(kept.member) + "] = " + Quoted(kept.reason) + "\n";
    }
    // Must run before walk.lua, which finds the seed, the exclusions and the type list already in
    // place.
    lua->DoStringOrThrow(setup, "fuzz setup");
    auto source = files::ReadText(SourceRoot() / "tests/fuzz/walk.lua");
    ASSERT_TRUE(source.has_value());
    lua->DoStringOrThrow(*source, "walk.lua");

    LuaTableRef live = lua->GetTable("FuzzWalk.live");
    // Walks the loaded scenes first and the persistent scene last, so an instance in a loaded
    // scene wins over a persistent one of the same class.
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        if (Scene* scene = SceneManager::GetSceneAt(i)) {
            for (const Ref<SceneObject>& root : scene->Roots()) CollectLive(*root, live);
        }
    }
    for (const Ref<SceneObject>& root : SceneManager::PersistentScene().Roots()) CollectLive(*root, live);

    // Destroyed receivers whose pool entries are then swept read as null boxes in Lua.
    for (size_t i = 0; i < types.size(); ++i) lua->DoStringOrThrow("FuzzWalk.Prepare(" + std::to_string(i + 1) + ")");
    LuaObjectPool& pool = lua->Pool();
    for (int slot = 0; slot < pool.SlotCount(); ++slot) {
        if (pool.IsSlotDestroyed(slot)) pool.RemoveSlot(slot);
    }

    // Created only now, so loading and preparation do not count against the limit. It covers a
    // type's run and the two frames after it.
    Watchdog watchdog(std::chrono::seconds(120));
    for (size_t i = 0; i < types.size(); ++i) {
        watchdog.Enter(types[i]->FullName());
        std::fprintf(stderr, "walk %s\n", types[i]->FullName().c_str());
        try {
            lua->DoStringOrThrow("FuzzWalk.Run(" + std::to_string(i + 1) + ")", "fuzz");
        } catch (const LuaError& e) {
            // Reported without stopping: the remaining types are still walked, and the test fails
            // at the end.
            ADD_FAILURE() << types[i]->FullName() << ": the walk itself failed at " << e.what();
        }
        // Junk stored by one call may only bite in the next frame's updates.
        game->Frames(2);
        // Destroying the Lua host's own object is a thing a script may do: the state closes at
        // the end of the frame, and the host goes on without scripts. The walk ends there.
        if (LuaState::Main() != lua) {
            std::printf("the scripts closed the Lua host while walking %s; the walk ends there\n",
                        types[i]->FullName().c_str());
            game->Frames(2);
            return;
        }
    }
    // Joined into one text in Lua so that a failure prints the names themselves; with nothing
    // missing the text is empty.
    lua->DoStringOrThrow("__fuzzMissing = table.concat(FuzzWalk.missing, ', ')");
    EXPECT_EQ(lua->GetTable("_G").Get<std::string>("__fuzzMissing"), "") << "types not reachable from Lua";
    std::printf("%s calls, %s raised\n", game->LuaText("FuzzWalk.calls").c_str(), game->LuaText("FuzzWalk.raised").c_str());
}

}  // namespace mavo::testing
