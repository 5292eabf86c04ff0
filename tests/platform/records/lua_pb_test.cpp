// The scripts' protobuf module: descriptor sets in, tables to bytes and bytes to tables.
#include <gtest/gtest.h>

#include "lua_state.h"

namespace mavo::test {
namespace {

// One filled body, one empty body and three hand-written ones go through pb.decode, so both wire
// values and construction values are checked. A 64-bit number that a Lua double cannot hold
// exactly arrives as decimal text, as bigId and balance show.
TEST(LuaPb, DecodesBodiesIntoTables) {
    LuaState lua;
    lua.SetGlobal("BODY", FilledEverything()->Encode());
    // The C++ raw string leaves the decimal escapes for Lua to read. "\98" is 12*8+2: field 12,
    // blob, comes twice and its pieces are joined. "\130\1" is the varint 130 = 16*8+2, so the two
    // pieces of best merge into one table. Field 13 mixes single values (104 = 13*8+0) with a
    // packed run (106 = 13*8+2), and the four counts keep their wire order.
    EXPECT_EQ(lua.Run(R"(
        local pb = require "pb"
        assert(pb == require "protobuf_c", "one module under both names")
        assert(pb.load(SET))
        local t = pb.decode("sample.Everything", BODY)
        assert(t.id == 7 and t.name == "hero" and t.offset == -2 and t.level == 0)
        assert(t.bigId == "18446744073709551615", tostring(t.bigId))
        assert(t.balance == "-9223372036854775808", tostring(t.balance))
        assert(t.x == 1.5 and t.seed == 0.25 and t.active == false and t.blob == "\1\2")
        assert(#t.counts == 2 and t.counts[2] == 300 and t.tags[2] == "b")
        assert(t.items[1].gems[1].slot == 2 and t.items[1].m_level == 0)
        assert(t.items[2].m_level == 1 and #t.items[2].gems == 0, "construction values of a nested table")
        assert(t.attribs[1].key == 5 and t.attribs[1].value == -1)
        assert(t.kind == 2 and t.flag == true and t.stamp == 4000000000 and t.mark == -3)
        assert(t.chunks[1] == "" and t.token == "t" and t.title == "" and t.best.m_id == 3)

        local e = pb.decode(".sample.Everything", "")
        assert(e.level == 1 and e.delta == -1 and e.x == 9999999 and e.active == true)
        assert(e.note == "" and e.title == "none" and e.name == nil and e.blob == nil)
        assert(e.best == nil and #e.tags == 0 and #e.items == 0)

        local joined = pb.decode("sample.Everything", "\98\2\1\2\98\1\3\130\1\2\8\5\130\1\2\56\3")
        assert(joined.blob == "\1\2\3" and joined.best.m_id == 5 and joined.best.m_level == 3)
        local packed = pb.decode("sample.Everything", "\104\1\106\2\2\3\104\4")
        assert(#packed.counts == 4 and packed.counts[3] == 3 and packed.counts[4] == 4)
        local interleaved = pb.decode("sample.Everything", "\114\1a\104\1\8\9\114\1b")
        assert(#interleaved.tags == 2 and interleaved.tags[2] == "b" and #interleaved.counts == 1)
        assert(interleaved.id == 9)
    )"), "");
}

// A Lua table has no fixed key order, yet the bytes must equal the record's, so the encoder's
// output cannot depend on how the table is walked.
TEST(LuaPb, EncodesTablesAsRecordsDo) {
    LuaState lua;
    ASSERT_EQ(lua.Run(R"(
        local pb = require "protobuf_c"
        pb.load(SET)
        return pb.encode("sample.Everything", {
            id = 7, name = "hero", level = 0, delta = -2, offset = -2,
            bigId = "18446744073709551615", balance = "-9223372036854775808",
            x = 1.5, seed = 0.25, active = false, note = "hi", blob = "\1\2",
            counts = {1, 300}, tags = {"a", "b"},
            items = {{m_id = 1, m_level = 0, gems = {{slot = 2}}}, {m_id = 2}},
            best = {m_id = 3}, attribs = {{key = 5, value = -1}}, kind = 2, flag = true,
            weights = {0.5}, chunks = {""}, stamp = 4000000000, mark = -3, token = "t", title = "",
            ignored = "keys the type does not know are not written",
        })
    )"), "");
    // Run clears `result` at its start, so these bytes have to be compared before the next chunk
    // runs.
    EXPECT_EQ(ToHex(lua.result), ToHex(FilledEverything()->Encode()));

    lua.SetGlobal("BODY", FilledEverything()->Encode());
    // An empty table still gives id as "\8\0" and flag as "\160\1\0" (the varint 160 = 20*8+0,
    // field 20). 2^53 comes back as a number, but 2^53+1 has no exact double and must travel as
    // text both ways; "-42" fits and returns as a number. In the pair, k = -1 fills all 32 bits
    // and reads back as 4294967295.
    EXPECT_EQ(lua.Run(R"(
        local pb = require "pb"
        pb.load(SET)
        assert(pb.encode("sample.Everything", pb.decode("sample.Everything", BODY)) == BODY, "round trip")
        assert(pb.encode("sample.Everything", {}) == "\8\0\160\1\0", "required scalars are written")
        assert(pb.encode("sample.Everything", {level = 1, note = ""}) == "\8\0\160\1\0", "defaults are not")
        local function back(value)
            return pb.decode("map.Attrib", pb.encode("map.Attrib", {key = 1, value = value})).value
        end
        assert(back(9007199254740992) == 9007199254740992)
        assert(back(-9007199254740992) == -9007199254740992)
        assert(back("9007199254740993") == "9007199254740993", tostring(back("9007199254740993")))
        assert(back("-42") == -42)
        assert(pb.decode("sample.Pair", pb.encode("sample.Pair", {k = -1, v = 4294967295})).k == 4294967295,
               "32-bit fields take either reading")
    )"), "");
}

TEST(LuaPb, BadInputIsALuaError) {
    LuaState lua;
    struct Case {
        const char* call;
        // A piece of the expected message, not the whole of it.
        const char* error;
    };
    // The doubled backslashes leave one for Lua. "\18" opens field 2 as length-delimited, and the
    // varint after it claims 4294967295 bytes where one follows. "\14" is field 1 with wire type
    // 6, which protobuf does not define. The table that is its own child has no end, so a nesting
    // limit has to stop the encoder.
    const Case cases[] = {
        {"pb.decode('sample.Nope', '')", "unknown message type sample.Nope"},
        {"pb.encode('sample.Everything', {id = 'x'})", "field id"},
        {"pb.encode('sample.Everything', {id = 1.5})", "whole number"},
        {"pb.encode('sample.Everything', {bigId = -1})", "unsigned"},
        {"pb.encode('sample.Everything', {balance = '12abc'})", "decimal"},
        {"pb.encode('sample.Everything', {offset = 2^40})", "32-bit"},
        {"pb.encode('sample.Everything', {tags = 5})", "array"},
        {"pb.encode('sample.Everything', {best = 5})", "table"},
        {"local t = {} t.child = t pb.encode('sample.Node', t)", "nest"},
        {"pb.decode('sample.Everything', '\\18\\255\\255\\255\\255\\15a')", "length"},
        {"pb.decode('sample.Everything', '\\14')", "wire type"},
        {"pb.load('garbage')", "descriptor set"},
    };
    for (const Case& c : cases) {
        // The cases share one Lua state, so a refused call must leave the module usable for the
        // next one.
        std::string error = lua.Run(std::string("local pb = require 'pb' pb.load(SET) ") + c.call);
        // A call that wrongly succeeds makes Run return "", which contains none of the expected
        // pieces, so it fails here as well.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.call << " -> " << error;
    }
}

}  // namespace
}  // namespace mavo::test
