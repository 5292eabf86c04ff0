// A bundle that a script opens from memory, whose JSON nests a list a hundred thousand levels
// deep in every kind of asset that is JSON inside: each asset is refused with a line that
// names it and the limit, none dumps the value, and the game runs on.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/content/bundle_format.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kDeep = 100000;

std::string DeepList() { return std::string(kDeep, '[') + std::string(kDeep, ']'); }

/// A binary model of one JSON chunk (padded to four bytes, as the format wants).
Bytes BinaryModel(std::string json) {
    while (json.size() % 4) json += ' ';
    Bytes out{'g', 'l', 'T', 'F'};
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(2);
    put(static_cast<uint32_t>(12 + 8 + json.size()));
    put(static_cast<uint32_t>(json.size()));
    put(0x4E4F534A);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    return out;
}

TEST(DeepContent, EveryJsonAssetRefusesDeepNestingWithALineAndTheGameGoesOn) {
    Harness game;
    ASSERT_TRUE(FramesUntilStartedUp(game));

    const std::string deep = DeepList();
    ZipWriter zip;
    const std::pair<const char*, std::string> texts[] = {
        {"a_states.states", R"({"states": )" + deep + "}"},
        {"a_clip.clip", R"({"channels": )" + deep + "}"},
        {"a_prefab.prefab", R"({"name": "Root", "components": [{"type": "Engine.Camera", "fields": {"depth": )" + deep + "}}]}"},
        {"a_scene.scene", R"({"roots": )" + deep + "}"},
        {"a_record.asset", R"({"type": "Engine.JsonAsset", "fields": )" + deep + "}"},
        {"a_plain.asset", deep},
        {"a_material.material", R"({"shader": )" + deep + "}"},
        {"a_shader.shader", R"({"passes": )" + deep + "}"},
        {"a_atlas.atlas", R"({"sprites": )" + deep + "}"},
        {"a_font.font", R"({"glyphs": )" + deep + "}"},
        {"a_mixer.mixer", R"({"groups": )" + deep + "}"},
    };
    for (const auto& [name, text] : texts) zip.Add(name, std::string_view(text));
    zip.Add("a_model.glb", BinaryModel(R"({"asset": {"version": "2.0"}, "extras": )" + deep + "}"));
    fs::path bundle = ScratchFolder("deep-content") / "Deep.mavo3d";
    ASSERT_TRUE(files::Replace(bundle, bundle_format::Compose(zip.Finish())));

    game.Lua("path = [[" + bundle.string() + "]]");
    game.Lua(R"(
        local file = io.open(path, "rb")
        local bytes = file:read("*a")
        file:close()
        local bundle = Engine.AssetBundle.LoadFromMemory(bytes)
        local names = {"a_states", "a_clip", "a_prefab", "a_scene", "a_record", "a_plain", "a_material",
                       "a_shader", "a_atlas", "a_font", "a_mixer", "a_model"}
        for _, name in ipairs(names) do
            local ok, err = pcall(function() return bundle:LoadAsset(name) end)
            err = tostring(err)
            assert(not ok, name .. " was read")
            assert(err:find(name, 1, true), name .. ": the line does not name it: " .. err:sub(1, 300))
            assert(err:find("deeper than 512 levels", 1, true), name .. ": " .. err:sub(1, 300))
            assert(#err < 400, name .. ": a line of " .. #err .. " bytes")
        end
        bundle:Unload(true)
    )");
    // Still running: a frame and a script after it.
    game.Frames(2);
    EXPECT_EQ(game.LuaText("1 + 1"), "2");
}

}  // namespace
}  // namespace mavo::testing
