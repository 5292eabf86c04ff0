// Decoding a filled player record: our codec against the protobuf library's parse of the
// same dynamic message, and into a Lua table against cjson decoding the same data.
#include <benchmark/benchmark.h>
#include <google/protobuf/dynamic_message.h>
#include <luajit-2.1/lua.hpp>

#include <cstdio>
#include <map>
#include <span>

#include "platform/records/lua_pb_module.h"
#include "messages/wire_schemas.h"
#include "platform/records/record.h"

// Declared by hand with C linkage, so that the name matches the symbol the C library exports.
extern "C" int luaopen_cjson(lua_State* L);

namespace mavo::bench {

std::span<const std::uint8_t> PlayerDescriptorSet();

namespace {

// Loaded on the first call and kept for the life of the program, which is why callers may hold
// plain references to the types it hands out.
RecordSchemas& Schemas() {
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(PlayerDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

// Every number derives from i, so items differ but each run builds the same bytes. For i = 39,
// m_typeID is 2273, m_count 40, m_bind 1 and m_level 10.
void FillItem(Record& item, int i) {
    item.SetInt("m_id", 100000 + i);
    item.SetInt("m_typeID", 2000 + i * 7);
    item.SetInt("m_count", 1 + i % 99);
    item.SetInt("m_bind", i % 2);
    item.SetInt("m_pos", i);
    item.SetInt("m_time", 1766900000 + i);
    item.SetInt("m_level", 1 + i % 30);
    // Four entries per item: i = 39 gives 39, 1039, 2039 and 3039.
    for (int a = 0; a < 4; ++a) item.GetList("m_attrs").AddInt(a * 1000 + i);
    item.SetText("m_name", "item_" + std::to_string(i));
}

/// A player with every field filled and 40 bag items and 8 equipped ones.
const std::string& PlayerBody() {
    // Built and encoded once, on the first call. The benchmarks take the reference before their
    // timed loops, so the encoding is never part of a timing.
    static const std::string body = [] {
        Ref<Record> p = Schemas().Get("bench.Player").New();
        // This is 2^52 + 1, a large integer that a double, and so a Lua number, still holds
        // exactly.
        p->SetUInt("roleId", 4503599627370497ull);
        p->SetText("name", "WanderingBlade");
        const char* numbers[] = {"level", "exp", "vip", "gold", "silver", "diamond", "power", "job", "sex", "head",
                                 "frame", "title", "mapId", "hp", "mp", "attack", "defence", "speed", "factionId",
                                 "loginTime", "logoutTime", "createTime"};
        int n = 1;
        // n counts up through the names, so level gets 1037, exp 2037 and the last, createTime,
        // 22037.
        for (const char* name : numbers) p->SetInt(name, 1000 * n++ + 37);
        Record& pos = p->MutableRecord("pos");
        pos.SetNumber("x", 12.5);
        pos.SetNumber("y", -3.25);
        p->SetText("factionName", "Northern Lights");
        p->SetBool("online", true);
        p->SetInt("luck", -12);
        p->SetNumber("score", 98765.4321);
        p->SetText("sign", "Seek the tower at dawn; leave the gate open.");
        for (int i = 0; i < 24; ++i) p->GetList("skills").AddInt(30000 + i);
        for (int i = 0; i < 12; ++i) p->GetList("titles").AddInt(500 + i);
        for (int i = 0; i < 40; ++i) FillItem(p->GetList("bag").AddRecord(), i);
        // The offset of 100 keeps equipped items apart from bag items: their m_id runs from 100100
        // to 100107, the bag's from 100000 to 100039.
        for (int i = 0; i < 8; ++i) FillItem(p->GetList("equips").AddRecord(), 100 + i);
        for (int i = 0; i < 10; ++i) p->GetList("friends").AddText("friend_" + std::to_string(i));
        return p->Encode();
    }();
    return body;
}

/// Fills every field of a record of any type: lists get a few elements, nested records are
/// filled in turn to a small depth.
void FillAll(Record& r, int depth) {
    // Works from the type's field list rather than from names, so it needs no change when a schema
    // gains fields. Depth must start at 1 or more, because it divides the element count below.
    for (const RecordField& f : r.Type().Fields()) {
        // Lists of records shrink with depth to keep the body from exploding: 6 elements at depth
        // 1 and 3 at depth 2. Lists of plain values get 8 at every depth, and a single field gets
        // one pass.
        int count = f.repeated ? (f.kind == FieldKind::Message ? 6 / depth : 8) : 1;
        for (int i = 0; i < count; ++i) {
            Value v;
            if (f.kind == FieldKind::Message) {
                // Record fields at depth 3 stay unset. This also ends the recursion for a type
                // that contains itself.
                if (depth >= 3) break;
                Ref<Record> child = f.MessageType().New();
                FillAll(*child, depth + 1);
                v = Value(child);
            } else if (f.IsText()) {
                v = Value(f.name + "_" + std::to_string(i));
            } else if (f.kind == FieldKind::Bool) {
                v = Value(true);
            } else if (f.kind == FieldKind::Float || f.kind == FieldKind::Double) {
                // Field number 4 gives 5.5. The half keeps the value fractional while a float
                // still holds it exactly for small field numbers.
                v = Value(1.5 + f.number);
            } else {
                // Takes every kind not matched above. Field number 7 gives 7000 for its first
                // element and 7002 for its third.
                v = Value(int64_t{1000} * f.number + i);
            }
            if (f.repeated) {
                r.List(f).AddValue(v);
            } else {
                r.Set(f, v);
            }
        }
    }
}

/// The wire schemas' player record, when the build has them.
const RecordType* WireRole() {
    // The result is null when no such type is found, so callers must test it before they use the
    // role benchmarks or RoleBody.
    return WireSchemas().Find("role.Role");
}

// Call this only when WireRole() is not null, because the type is dereferenced unchecked. main
// tests it before registering the role benchmarks and again before printing the size.
const std::string& RoleBody() {
    static const std::string body = [] {
        Ref<Record> r = WireRole()->New();
        FillAll(*r, 1);
        return r->Encode();
    }();
    return body;
}

// Each iteration decodes into a new record and drops it, so the timing covers building and
// releasing the record as well as reading the bytes. The body is already encoded when the loop
// starts, since the caller passes it in.
void DecodeRecordOf(benchmark::State& state, const RecordType& type, const std::string& body) {
    for (auto _ : state) {
        Ref<Record> r = Record::Decode(type, body);
        benchmark::DoNotOptimize(r.Get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// The protobuf side of the comparison: a new message per iteration, as Record::Decode yields a new
// record. The prototype belongs to the factory, so the factory has to outlive every message made
// from it.
void ParseDynamicMessageOf(benchmark::State& state, const RecordType& type, const std::string& body) {
    google::protobuf::DynamicMessageFactory factory(&type.Schemas().Pool());
    const google::protobuf::Message* prototype = factory.GetPrototype(&type.Descriptor());
    for (auto _ : state) {
        std::unique_ptr<google::protobuf::Message> m(prototype->New());
        // The partial parse does not fail over missing required fields, which matters because
        // FillAll leaves the deepest nested records unset.
        bool ok = m->ParsePartialFromString(body);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// The type lookup and the body come before the loop, so only the decoding is timed.
void DecodeRecord(benchmark::State& state) {
    const RecordType& type = Schemas().Get("bench.Player");
    const std::string& body = PlayerBody();
    for (auto _ : state) {
        Ref<Record> r = Record::Decode(type, body);
        benchmark::DoNotOptimize(r.Get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// The factory and prototype are set up once outside the loop. What is timed is making a message,
// parsing into it and freeing it.
void ParseDynamicMessage(benchmark::State& state) {
    google::protobuf::DynamicMessageFactory factory(&Schemas().Pool());
    const google::protobuf::Message* prototype =
        factory.GetPrototype(Schemas().Pool().FindMessageTypeByName("bench.Player"));
    const std::string& body = PlayerBody();
    for (auto _ : state) {
        std::unique_ptr<google::protobuf::Message> m(prototype->New());
        bool ok = m->ParsePartialFromString(body);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

/// A Lua state with the protobuf module and cjson, the player's body in BODY and the same
/// data as JSON in JSON.
struct LuaBench {
    // Each module is opened by a direct call from C, and the lua_setglobal after it pops the
    // module table that the call left on the stack.
    LuaBench() : L(luaL_newstate()) {
        luaL_openlibs(L);
        mavo_open_pb(L);
        lua_setglobal(L, "pb");
        luaopen_cjson(L);
        lua_setglobal(L, "cjson");
        auto set = PlayerDescriptorSet();
        lua_pushlstring(L, reinterpret_cast<const char*>(set.data()), set.size());
        lua_setglobal(L, "SET");
        // Pushed with an explicit length, because an encoded body is binary and may contain zero
        // bytes that would cut a C string short.
        lua_pushlstring(L, PlayerBody().data(), PlayerBody().size());
        lua_setglobal(L, "BODY");
        // The schemas must be loaded before the decode. JSON is made from the decoded table
        // itself, so both decoders later produce the same player. A failure here leaves nothing to
        // measure, so the program prints the Lua error and aborts.
        if (luaL_dostring(L, "pb.load(SET) JSON = cjson.encode(pb.decode('bench.Player', BODY))") != 0) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::abort();
        }
    }
    ~LuaBench() { lua_close(L); }

    /// Calls `module.function(args...)` from C and drops the result.
    void Call(const char* module, const char* function, std::initializer_list<const char*> globals) {
        // Leaves the stack as it found it. For {"TYPE", "BODY"} the module, the function and two
        // arguments make four slots; the call replaces function and arguments with one result, and
        // the final pop removes that result and the module. The call is unprotected, so a Lua
        // error goes to the panic handler instead of returning here.
        lua_getglobal(L, module);
        lua_getfield(L, -1, function);
        for (const char* g : globals) lua_getglobal(L, g);
        lua_call(L, static_cast<int>(globals.size()), 1);
        lua_pop(L, 2);
    }

    lua_State* L;
};

void DecodeIntoLuaTable(benchmark::State& state) {
    LuaBench lua;
    // Call passes arguments by global name only, so the type name has to become a global too.
    lua_pushstring(lua.L, "bench.Player");
    lua_setglobal(lua.L, "TYPE");
    for (auto _ : state) lua.Call("pb", "decode", {"TYPE", "BODY"});
    // Runs after the timed loop. Collection steps that Lua takes during the loop do count, as part
    // of the cost of making tables.
    lua_gc(lua.L, LUA_GCCOLLECT, 0);
}

void DecodeJsonWithCjson(benchmark::State& state) {
    LuaBench lua;
    for (auto _ : state) lua.Call("cjson", "decode", {"JSON"});
    lua_gc(lua.L, LUA_GCCOLLECT, 0);
}

// The function names become the benchmark names, and main looks the timings up by these exact
// strings.
BENCHMARK(DecodeRecord);
BENCHMARK(ParseDynamicMessage);
BENCHMARK(DecodeIntoLuaTable);
BENCHMARK(DecodeJsonWithCjson);

/// Prints as usual and keeps each benchmark's time per iteration for the ratios.
class Collecting : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A later run of the same name replaces the earlier one. The value is in the benchmark's
        // time unit, so a ratio makes sense only between two benchmarks that share a unit, as
        // these do.
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace mavo::bench

int main(int argc, char** argv) {
    using mavo::bench::Collecting;
    // Asked for another format (the benchmark runner reads JSON), print only that.
    bool console = true;
    // Scanned before Initialize, which removes the flags it recognises from argv.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--benchmark_format=") && arg != "--benchmark_format=console") console = false;
    }
    benchmark::Initialize(&argc, argv);
    if (const mavo::RecordType* role = mavo::bench::WireRole()) {
        // Registered at run time because only then is it known whether the type exists. This has
        // to happen before the benchmarks are run.
        benchmark::RegisterBenchmark("DecodeRole", [role](benchmark::State& s) {
            mavo::bench::DecodeRecordOf(s, *role, mavo::bench::RoleBody());
        });
        benchmark::RegisterBenchmark("ParseDynamicRole", [role](benchmark::State& s) {
            mavo::bench::ParseDynamicMessageOf(s, *role, mavo::bench::RoleBody());
        });
    }
    // With no reporter passed, the library picks one from the format flag. The ratio lines below
    // are skipped too, as they would corrupt machine-readable output.
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs, double budget) {
        auto a = reporter.times.find(ours), b = reporter.times.find(theirs);
        // A benchmark left out by a filter has no timing, so its ratio is silently skipped.
        if (a == reporter.times.end() || b == reporter.times.end()) return;
        // 150 against 100 gives 1.50, which still meets a budget of 1.5; 160 gives 1.60 and prints
        // MISSED. A miss changes only the text: the exit code stays 0.
        double r = a->second / b->second;
        std::printf("%s / %s = %.2f (budget %.2f)%s\n", ours, theirs, r, budget, r <= budget ? "" : "  MISSED");
    };
    std::printf("player body: %zu bytes\n", mavo::bench::PlayerBody().size());
    ratio("DecodeRecord", "ParseDynamicMessage", 1.5);
    if (mavo::bench::WireRole()) {
        std::printf("filled role.Role body: %zu bytes\n", mavo::bench::RoleBody().size());
        ratio("DecodeRole", "ParseDynamicRole", 1.5);
    }
    ratio("DecodeIntoLuaTable", "DecodeJsonWithCjson", 1.0);
    benchmark::Shutdown();
    return 0;
}
