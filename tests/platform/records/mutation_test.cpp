// Seeded mutations of a filled body: decoding gives a record or a format error, never
// anything else, and whatever decodes writes bytes that decode again.
#include <gtest/gtest.h>

#include <random>

#include "lua_state.h"

namespace mavo::test {
namespace {

std::string Mutate(std::string body, std::mt19937& random) {
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(random); };
    int edits = 1 + static_cast<int>(pick(3));
    for (int i = 0; i < edits && !body.empty(); ++i) {
        size_t at = pick(body.size() - 1);
        switch (pick(4)) {
            case 0: body[at] = static_cast<char>(pick(255)); break;
            case 1: body[at] = static_cast<char>(body[at] ^ (1 << pick(7))); break;
            case 2: body.resize(at); break;
            case 3: body.insert(at, 1, static_cast<char>(pick(255))); break;
            default: body.insert(at, body.substr(pick(at), pick(16))); break;
        }
    }
    return body;
}

TEST(RecordMutations, GiveRecordsOrFormatErrorsOnly) {
    const RecordType& type = Fixtures().Get("sample.Everything");
    const std::string body = FilledEverything()->Encode();
    LuaState lua;
    ASSERT_EQ(lua.Run("PB = require 'pb' PB.load(SET)"), "");
    std::mt19937 random(20261228);
    int decoded = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string mutated = Mutate(body, random);
        try {
            Ref<Record> r = Record::Decode(type, mutated);
            std::string again = r->Encode();
            EXPECT_NO_THROW(Record::Decode(type, again)) << ToHex(mutated);
            ++decoded;
        } catch (const RecordFormatError&) {
            ++refused;
        }
        // The Lua module walks the same bytes into tables.
        lua.SetGlobal("BODY", mutated);
        std::string error = lua.Run("local ok, t = pcall(PB.decode, 'sample.Everything', BODY) "
                                    "if ok then PB.encode('sample.Everything', t) end");
        EXPECT_EQ(error, "") << ToHex(mutated);
    }
    // Both outcomes must be common, or the mutations exercise too little.
    EXPECT_GT(decoded, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace mavo::test
