// The table pack against cjson on the same table, and the script archive's decoding against
// libzip reading the same archive unenciphered.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <map>
#include <random>
#include <string>

#include "lua_host/custom_lua_loader.h"
#include "lua_host/encrypt_util.h"
#include "lua_host/lua_main_state.h"
#include "lua_host/lua_table_pack_wrap.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace {

using namespace mavo;

// A player's bag as scripts keep it: ids, counts, names, flags, a few fractions and nesting.
const char kTable[] = R"lua(
T = { name = "Hero of the North", level = 87, exp = 1234567, gold = 4000000000, vip = true, ratio = 0.375,
      items = {}, skills = {}, flags = { tutorial = true, pvp = false, guild = "Dawn" } }
for i = 1, 60 do
    T.items[i] = { id = 100000 + i * 37, count = i % 17, bound = i % 3 == 0, name = "item_" .. i, grade = i % 6 }
end
for i = 1, 20 do T.skills["skill" .. i] = { level = i, cd = i * 0.25, text = string.rep("s", i * 3) } end
PACKED = bits.packtable(T)
JSON = cjson.encode(T)
function PackBits() return bits.packtable(T) end
function PackJson() return cjson.encode(T) end
function UnpackBits() return bits.unpacktable(PACKED) end
function UnpackJson() return cjson.decode(JSON) end
)lua";

// One Lua state that holds the table T, its two encoded forms and the four functions to be timed,
// all made once when the constructor runs kTable.
class TableLua {
public:
    TableLua() {
        Log::SetFilter(LogLevel::Error);
        state_.OpenLibraries();
        LuaTablePackWrap::Register(state_);
        // kTable calls both bits.packtable and cjson.encode while it loads, so the libraries, the
        // pack functions and this global must be in place before it runs.
        state_.DoStringOrThrow("cjson = require 'cjson'");
        state_.DoStringOrThrow(kTable);
    }
    LuaFunctionRef Function(const char* name) const { return state_.GetFunction(name); }

private:
    LuaMainState state_;
};

TableLua& Lua() {
    static TableLua lua;
    return lua;
}

// The function is looked up once before the loop, so the timing covers the calls and not the
// search by name.
void RunLua(benchmark::State& state, const char* function) {
    LuaFunctionRef f = Lua().Function(function);
    for (auto _ : state) f.Call();
}

void PackTableWithBits(benchmark::State& state) { RunLua(state, "PackBits"); }
void EncodeTableWithCjson(benchmark::State& state) { RunLua(state, "PackJson"); }
// Reads PACKED, which was encoded when the state was set up, so no packing enters the time; the
// same holds for JSON in the benchmark below.
void UnpackTableWithBits(benchmark::State& state) { RunLua(state, "UnpackBits"); }
void DecodeTableWithCjson(benchmark::State& state) { RunLua(state, "UnpackJson"); }
BENCHMARK(PackTableWithBits);
BENCHMARK(EncodeTableWithCjson);
BENCHMARK(UnpackTableWithBits);
BENCHMARK(DecodeTableWithCjson);

// ---- the script archive -----------------------------------------------------------------

constexpr int kScripts = 2000;

// Scripts of a few kilobytes, varied enough that they do not compress to nothing.
struct Archives {
    Bytes plain;
    Bytes enciphered;
    Archives() {
        // Must come before Encrypt, which is handed only the bytes and no key.
        Settings::Instance().LoadText(
            R"({"cipherKey": [305419896, 2596069104, 4275878552, 19088743], "cipherDelta": 2654435769})", "bench");
        // The fixed seed, with a single draw in each statement that uses it, gives the same
        // scripts in every run.
        std::mt19937 random(2000);
        ZipWriter writer;
        for (int i = 0; i < kScripts; ++i) {
            std::string text = "local M = {}\n";
            int functions = 5 + static_cast<int>(random() % 20);
            for (int f = 0; f < functions; ++f) {
                text += "function M.handler" + std::to_string(random() % 100000) + "(self, value)\n";
                text += "    local total = value * " + std::to_string(random() % 1000) + " + self.base\n";
                text += "    if total > " + std::to_string(random() % 5000) + " then return \"over\" end\n";
                text += "    return total\nend\n";
            }
            text += "return M\n";
            // Fifty scripts share a module folder, so the last one is UI/Module39/View1999.lua;
            // the running number keeps the paths distinct.
            writer.Add("UI/Module" + std::to_string(i / 50) + "/View" + std::to_string(i) + ".lua", text);
        }
        plain = writer.Finish();
        enciphered = plain;
        // Works in place, hence the copy above: the two benchmarks read the same archive, one with
        // the cipher and one without.
        EncryptUtil::Encrypt(enciphered);
    }
};

// Built on the first call. The benchmarks call it ahead of their timed loops, so generating and
// zipping the 2,000 scripts is not measured.
const Archives& TheArchives() {
    static Archives archives;
    return archives;
}

void DecodeScriptArchive(benchmark::State& state) {
    const Archives& archives = TheArchives();
    Log::SetFilter(LogLevel::Error);
    for (auto _ : state) {
        // A fresh loader each time, so that no pass finds scripts left by the one before; making
        // and destroying it is timed as well.
        CustomLuaLoader loader;
        loader.DecodeLuaZip(archives.enciphered);
        benchmark::DoNotOptimize(loader.dicLuaFile.size());
    }
}

// libzip alone: every entry of the plain archive read into a map by name.
void UnzipWithLibzip(benchmark::State& state) {
    const Archives& archives = TheArchives();
    for (auto _ : state) {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which stays with the static archive and is
        // read again in the next iteration.
        zip_source_t* source = zip_source_buffer_create(archives.plain.data(), archives.plain.size(), 0, &error);
        zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        std::map<std::string, Bytes> files;
        zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
            // stat.size is the uncompressed length, so the buffer has room for the whole entry in
            // one read.
            Bytes data(stat.size);
            zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, data.data(), stat.size);
            zip_fclose(file);
            // The name belongs to the open archive, so it has to be copied into the map's key
            // before zip_discard frees it.
            files.emplace(stat.name, std::move(data));
        }
        // Closes the archive without writing anything back and releases the source with it.
        zip_discard(zip);
        zip_error_fini(&error);
        benchmark::DoNotOptimize(files.size());
    }
}
BENCHMARK(DecodeScriptArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(UnzipWithLibzip)->Unit(benchmark::kMillisecond);

}  // namespace
