// A game's own message schemas: written as .proto files beside its scripts, compiled by the
// packer, loaded and used by the scripts of the started game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. Binary mode writes the
// text byte for byte, so line numbers in the packer's messages match the literal.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The default of -1 is what the script below reads from a Stat that was encoded without a value.
constexpr const char* kCommon = R"(syntax = "proto2";
package game;
message Stat { required int32 kind = 1; optional int64 value = 2 [default = -1]; }
)";

// The import path starts at the game folder's Lua directory, not beside the importing file: it
// names what the test writes to Lua/Proto/common.proto.
constexpr const char* kHero = R"(syntax = "proto2";
package game;
import "Proto/common.proto";
message Hero {
  required uint64 id = 1;
  optional string name = 2;
  repeated Stat stats = 3;
}
)";

TEST(GameSchemas, ThePackerCompilesThemAndTheScriptsEncodeAndDecodeWithThem) {
    const fs::path extra = ScratchFolder("schemas-game");
    Write(extra / "Lua" / "Proto" / "common.proto", kCommon);
    Write(extra / "Lua" / "Proto" / "hero.proto", kHero);
    Harness game({"sample/base", extra.string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The id is 2^64 - 1, the largest uint64. It goes in and comes back as text because a Lua
    // double cannot hold it exactly.
    game.Lua(R"(
        local pb = require "pb"
        -- One file holds the schema and what it imports, so it loads on its own.
        assert(pb.load(LuaTools.LoadPBFile("Proto/hero.pb")))
        local bytes = pb.encode("game.Hero", { id = "18446744073709551615", name = "Ayla",
                                               stats = { { kind = 3, value = 40 }, { kind = 4 } } })
        local hero = pb.decode("game.Hero", bytes)
        assert(hero.id == "18446744073709551615", tostring(hero.id))
        assert(hero.name == "Ayla" and #hero.stats == 2)
        assert(hero.stats[1].value == 40 and hero.stats[2].value == -1)
        -- The source text is not shipped: only the compiled form is in the archive.
        assert(not pcall(LuaTools.LoadPBFile, "Proto/hero.proto"))
    )");
    fs::remove_all(extra);
}

// Faults in a schema stop the packer with the file, line and column; an import reaches only the
// package's own schemas, never a file elsewhere on the machine.
TEST(GameSchemas, AFaultyOrEscapingSchemaStopsThePackerWithItsPlace) {
    const fs::path pack = fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo-pack";
    // Each expected text is a substring of the packer's output. In the first case the field
    // without a name is on the third line, hence "bad.proto:3:"; the two import cases ask only for
    // the name of the importing file.
    const struct {
        const char* schema;
        const char* expected;
    } cases[] = {
        {"syntax = \"proto2\";\nmessage A {\n  required int32 = 1;\n}\n", "bad.proto:3:"},
        {"syntax = \"proto2\";\nimport \"../../../../etc/hostname\";\n", "bad.proto"},
        {"syntax = \"proto2\";\nimport \"/etc/hostname\";\n", "bad.proto"},
        {"syntax = \"proto2\";\nmessage A { optional Missing m = 1; }\n", "\"Missing\" is not defined"},
    };
    for (const auto& c : cases) {
        const fs::path source = ScratchFolder("schemas-bad");
        Write(source / "Lua" / "Proto" / "bad.proto", c.schema);
        const fs::path log = source / "log.txt";
        const std::string command = pack.string() + " package " + source.string() + " -o " +
                                    (source / "out").string() + " >" + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not an exit code, so a packer killed by a signal does
        // not count as a refusal. A shell that cannot find the packer exits with 127 and passes
        // here; the check of the text catches that.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.schema;
        EXPECT_NE(said.find(c.expected), std::string::npos) << c.schema << "\nthe packer said: " << said;
        EXPECT_FALSE(fs::exists(source / "out" / "Lua.txt")) << c.schema;
        fs::remove_all(source);
    }
}

}  // namespace
}  // namespace mavo::testing
