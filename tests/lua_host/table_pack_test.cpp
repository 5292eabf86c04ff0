// The `bits` library as scripts use it: the pack's bytes, round trips, malformed packs and
// the bit operations.

#include <random>

#include "lua_host/lua_table_pack_wrap.h"
#include "lua_host_fixture.h"

namespace mavo::test {
namespace {

class TablePackTest : public LuaHostTest {
protected:
    // The state is opened here so that the bodies below can call Run at once.
    TablePackTest() { OpenState(); }
};

TEST_F(TablePackTest, PacksToTheDocumentedBytes) {
    // A pack is the four bytes 01 01 00 00, then key and value pairs, then 08. Each item starts
    // with a type code: 00 boolean, 01, 02 and 03 whole numbers of one, two and four bytes, 04 a
    // double, 06 and 07 around a nested table. Strings use 09, 0A or 05 for a length of one, two
    // or four bytes. Numbers are little-endian, so 300 is 02 2C 01. Negative, fractional and
    // larger numbers, from 2^32 up, take the double form, and -0.0 is stored as plain 0.
    Run(R"lua(
        local cases = {
            { {a = true},              "01 01 00 00 09 01 61 00 01 08" },
            { {[1] = 300},             "01 01 00 00 01 01 02 2C 01 08" },
            { {[1] = 70000},           "01 01 00 00 01 01 03 70 11 01 00 08" },
            { {[1] = -1},              "01 01 00 00 01 01 04 00 00 00 00 00 00 F0 BF 08" },
            { {[1] = 0.5},             "01 01 00 00 01 01 04 00 00 00 00 00 00 E0 3F 08" },
            { {[1] = 4294967296},      "01 01 00 00 01 01 04 00 00 00 00 00 00 F0 41 08" },
            { {[1] = 4294967295},      "01 01 00 00 01 01 03 FF FF FF FF 08" },
            { {[1] = -0.0},            "01 01 00 00 01 01 01 00 08" },
            { {[1] = false},           "01 01 00 00 01 01 00 00 08" },
            { {t = {}},                "01 01 00 00 09 01 74 06 07 08" },
            { {},                      "01 01 00 00 08" },
        }
        for i, case in ipairs(cases) do
            expectEq(case[2], hex(bits.packtable(case[1])), "case " .. i)
        end
        local s256 = bits.packtable({[1] = string.rep("x", 256)})
        expectEq("0A 00 01", hex(s256:sub(7, 9)), "a 256-byte string has a 16-bit length")
        local s70k = bits.packtable({[1] = string.rep("y", 70000)})
        expectEq("05 70 11 01 00", hex(s70k:sub(7, 11)), "a longer one has a 32-bit length")
        expectEq(nil, bits.packtable(5), "not a table")
        expectEq(0, select("#", bits.packtable(5)), "returns nothing for a non-table")
    )lua");
}

TEST_F(TablePackTest, RoundTripsKeepValuesAndBytes) {
    // The comparison walks both tables, since looking only from the original would miss keys that
    // unpacking added. The same data goes through the plain and the encoded pair. The encoded form
    // must also avoid zero bytes, line ends, byte 26, quotes and backslashes, and it doubles '='
    // because that character introduces an escape.
    Run(R"lua(
        local function same(a, b)
            if type(a) ~= "table" or type(b) ~= "table" then return a == b end
            for k, v in pairs(a) do if not same(v, b[k]) then return false end end
            for k in pairs(b) do if a[k] == nil then return false end end
            return true
        end
        local big = string.rep("z", 40000)
        local latin = "caf\233 \255\254"   -- not UTF-8: comes back byte for byte
        local t = { 1, 2.25, -7, "text", true, false, [1e10] = "far", name = "日本", nested = { deep = { x = 1 } },
                    [true] = "yes", big = big, latin = latin, eq = "a=b\0c\n'\"\\" }
        for _, pair in ipairs({ {bits.packtable, bits.unpacktable}, {bits.packtableEncode, bits.unpacktableEncode} }) do
            local back = pair[2](pair[1](t))
            expectEq(true, same(t, back), "round trip")
            expectEq(40000, #back.big)
            expectEq(latin, back.latin)
        end
        local escaped = bits.packtableEncode({eq = "="})
        expectEq(nil, escaped:find("[%z\n\r\26\"'\\]"), "no byte that breaks text storage")
        expectEq(true, escaped:find("==", 1, true) ~= nil, "'=' is written as '=='")
        expectEq(nil, bits.unpacktable(""), "empty input")
    )lua");
}

TEST_F(TablePackTest, UnsupportedContentAndDepthGiveNil) {
    // The packer reports unsupported values and keys through the global print, so print is swapped
    // to capture the message and the type name, then restored. nest(n) builds n tables below the
    // root: 19 levels, or 20 tables in all, still pack, and one more gives nil.
    Run(R"lua(
        printed = {}
        local realPrint = print
        print = function(...) printed[#printed + 1] = table.concat({tostring((...)), tostring(select(2, ...))}, "|") end
        expectEq(nil, bits.packtable({ f = function() end }))
        expectEq(true, printed[1]:find("packtable - 不支持的value值 - |function", 1, true) ~= nil, printed[1])
        expectEq(nil, bits.packtable({ [{}] = 1 }))
        expectEq(true, printed[2]:find("packtable - 不支持的key值 - |table", 1, true) ~= nil, printed[2])
        print = realPrint
        local function nest(levels)
            local root = {}
            local t = root
            for i = 1, levels do t.n = {}; t = t.n end
            return root
        end
        local ok19 = bits.packtable(nest(19))
        expectEq(true, ok19 ~= nil, "19 levels below the root pack")
        expectEq(true, bits.unpacktable(ok19) ~= nil, "and unpack")
        expectEq(nil, bits.packtable(nest(20)), "20 levels below the root do not")
    )lua");
    // Exactly one message: the 19-level table packs without reaching the limit.
    EXPECT_EQ(LogsWith(LogLevel::Info, "packtable - too many levels(20)\n"), 1);
}

TEST_F(TablePackTest, MalformedPacksGiveNilOrAScriptError) {
    // Lua's escapes are decimal, so "\9\1a\1\5" is a one-letter string key "a" with the one-byte
    // number 5. Bad structure, such as an unknown type or a table as key, gives nil, while data
    // that ends too early raises an error. The length bytes 255 255 255 127 are the largest signed
    // 32-bit value and run past the end; 0 0 0 128 has the sign bit set and is out of range. In
    // the last case each "=0" decodes to a zero byte, completing the header, and "=x" vanishes.
    Run(R"lua(
        local head = "\1\1\0\0"
        -- Root closed by 7 keeps what was read; bytes after the end marker spoil the pack.
        local early = bits.unpacktable(head .. "\9\1a\1\5\7\9\1b\1\6\8")
        expectEq(5, early.a); expectEq(nil, early.b)
        expectEq(nil, bits.unpacktable(head .. "\9\1a\1\5\8\0"), "bytes after the end")
        expectEq(nil, bits.unpacktable(head .. "\11\1\1\8"), "an unknown type code")
        expectEq(nil, bits.unpacktable(head .. "\6\1\1\8"), "a table as a key")
        expectEq(nil, bits.unpacktable(head .. "\4\0\0\0\0\0\0\248\127\1\1\8"), "NaN as a key")
        local noEnd = bits.unpacktable(head .. "\9\1a\1\5")
        expectEq(5, noEnd.a, "no end marker counts as complete")
        -- Two table values under one key fill one table.
        local merged = bits.unpacktable(head .. "\9\1k\6\9\1x\1\1\7\9\1k\6\9\1y\1\2\7\8")
        expectEq(1, merged.k.x); expectEq(2, merged.k.y)
        -- Lengths that run past the data are errors, never zero-filled strings.
        expectError("runs past the end", bits.unpacktable, head .. "\9\1a\5\255\255\255\127")
        expectError("out of range", bits.unpacktable, head .. "\9\1a\5\0\0\0\128")
        expectError("runs past the end", bits.unpacktable, head .. "\9\1a\9\200ab")
        expectError("Stream is End", bits.unpacktable, head .. "\9\1a\3\1")
        expectError("Stream is End", bits.unpacktable, "\1\1")
        expectError("lone '='", bits.unpacktableEncode, "abc=")
        expectError("string", bits.unpacktable, 5)
        expectError("string", bits.unpacktable, "a", "b")
        -- An unknown escape drops both bytes.
        expectEq(7, bits.unpacktableEncode("\1\1=0=0=x\9\1a\1\7\8").a)
    )lua");
}

TEST_F(TablePackTest, BitOperationsAndPresizedTables) {
    // Results are unsigned 32-bit values, so bit 31 gives 2147483648 and not a negative number. -2
    // is FFFFFFFE, and setting bit 0 makes it 4294967295. clearbit wraps its position, so 256
    // means bit 0 and 7 becomes 6, whereas setbit and hasbit refuse positions above 31. Counting
    // with select tells "returned nothing" apart from a returned nil.
    Run(R"lua(
        expectEq(2147483648, bits.setbit(0, 31))
        expectEq(6, bits.clearbit(7, 256), "the bit is taken modulo 256")
        expectEq(true, bits.hasbit(4, 2))
        expectEq(false, bits.hasbit(4, 1))
        expectEq(4294967295, bits.setbit(-2, 0), "a negative value is its 32 bits")
        expectEq(4294967295, bits.setbit(2^40, 0), "a large value saturates")
        expectEq(0, select("#", bits.setbit(5, 32)))
        expectEq(0, select("#", bits.hasbit(5, 40)))
        expectError("two numbers", bits.setbit, 1)
        local t = bits.createTable(8)
        expectEq("table", type(t)); expectEq(nil, next(t))
    )lua");
    EXPECT_EQ(LogsWith(LogLevel::Error, "setbit :: the 2nd Arg can't bigger than 31"), 1);
    EXPECT_EQ(LogsWith(LogLevel::Error, "hasbit :: the 2nd Arg can't bigger than 31"), 1);
}

TEST_F(TablePackTest, HostReaderGivesHostValues) {
    // One pack is encoded and the other plain. The last argument of unpackForCSharp has to match
    // the form, so it is true for the first and false for the second.
    Run(R"lua(
        packed = bits.packtableEncode({ n = 300, d = 0.5, s = "hi", flag = true, sub = { [1] = 7 } })
        plain = bits.packtable({ s = "hello" })
    )lua");
    auto packed = state->GetTable("_G").Get<Bytes>("packed");
    Ref<ValueMap> map = LuaTablePackWrap::unpackForCSharp(packed, nullptr, true);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->At("n"), Value(300));
    // Lua's double arrives on the host as a float. 0.5 is exact in both, so the comparison is not
    // disturbed by rounding.
    EXPECT_EQ(map->At("d"), Value(0.5f));
    EXPECT_EQ(map->At("s"), Value("hi"));
    EXPECT_EQ(map->At("flag"), Value(true));
    auto* sub = map->At("sub").As<ValueMap>();
    ASSERT_NE(sub, nullptr);
    // The host map is keyed by text, so the numeric Lua key 1 is found under "1".
    EXPECT_EQ(sub->At("1"), Value(7));
    EXPECT_FALSE(LuaTablePackWrap::unpackForCSharp({}, nullptr, false));
    Bytes plain = state->GetTable("_G").Get<Bytes>("plain");
    // Ten bytes are the header (4), the key "s" (3), then the string code, the length 5 and only
    // the "h". Here the host reader returns null, where the script functions raise an error for
    // such a length.
    Bytes truncated(plain.begin(), plain.begin() + 10);
    EXPECT_FALSE(LuaTablePackWrap::unpackForCSharp(truncated, nullptr, false)) << "a string cut short";
}

// Seeded mutations of real packs: every one unpacks, gives nil or raises; none crashes.
TEST_F(TablePackTest, MutatedPacksGiveErrorsOnly) {
    // The samples are keyed by text because the host fetches them by string. tryAll wraps each
    // unpack in pcall, so a raised script error counts as an acceptable outcome and the loop goes
    // on.
    Run(R"lua(
        samples = {
            ["1"] = bits.packtable({ 1, 2, "three", { four = 4, five = { 5.5, true } }, name = string.rep("n", 300) }),
            ["2"] = bits.packtableEncode({ a = "=\0\n", b = { c = { d = 1e300 } } }),
        }
        function tryAll(list, unpack)
            local results = 0
            for _, s in ipairs(list) do
                local ok, t = pcall(unpack, s)
                if ok and t ~= nil then results = results + 1 end
            end
            return results
        end
    )lua");
    auto samples = state->GetTable("samples");
    // The fixed seed yields the same mutants on every run, so a failure can be repeated.
    std::mt19937 random(20261228);
    for (int sample = 1; sample <= 2; ++sample) {
        Bytes original = samples.Get<Bytes>(std::to_string(sample));
        ASSERT_FALSE(original.empty());
        // The table is replaced for each sample, so mutants of the first do not linger while the
        // second is tried.
        state->DoStringOrThrow("mutants = {}");
        auto mutants = state->GetTable("mutants");
        for (int i = 1; i <= 400; ++i) {
            Bytes bytes = original;
            int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                size_t at = random() % bytes.size();
                switch (random() % 3) {
                    case 0: bytes[at] = static_cast<uint8_t>(random()); break;
                    case 1: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
                    // Cutting at at + 1 leaves at least one byte, so only the erase above can
                    // empty the buffer.
                    default: bytes.resize(at + 1); break;
                }
                // A lone zero byte replaces an empty buffer, which keeps the next remainder by
                // size valid.
                if (bytes.empty()) bytes.push_back(0);
            }
            mutants.Set(std::to_string(i), bytes);
        }
        // The text keys are turned back into an array, which ipairs in tryAll needs. Both
        // unpackers see all 400 mutants, so plain packs also go through the decoder for escaped
        // ones and the other way round.
        state->DoStringOrThrow(R"lua(
            local list = {}
            for i = 1, 400 do list[i] = mutants[tostring(i)] end
            tryAll(list, bits.unpacktable)
            tryAll(list, bits.unpacktableEncode)
        )lua");
    }
}

}  // namespace
}  // namespace mavo::test
