// The examples of the docs, packed as they are written and run through the real start-up: a
// block whose fence names a file (```lua file=Lua/Main.lua) is that file of a game folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "live_sample.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

struct FileBlock {
    std::string file;
    std::string text;
};

std::vector<FileBlock> FileBlocks(const std::string& doc) {
    const auto page = files::ReadText(SourceRoot() / "docs" / doc);
    if (!page) throw std::runtime_error("no docs/" + doc);
    std::vector<FileBlock> blocks;
    std::istringstream lines(*page);
    std::string line;
    FileBlock* open = nullptr;
    while (std::getline(lines, line)) {
        if (open) {
            if (line == "```") {
                open = nullptr;
            } else {
                open->text += line + "\n";
            }
        } else if (line.rfind("```", 0) == 0) {
            const size_t at = line.find(" file=");
            if (at == std::string::npos) continue;
            blocks.push_back({line.substr(at + 6), ""});
            open = &blocks.back();
        }
    }
    return blocks;
}

/// The base and the sample's media with a game folder of the doc's file blocks.
std::vector<std::string> GameOf(const std::string& doc, size_t expectedFiles) {
    const std::vector<FileBlock> blocks = FileBlocks(doc);
    EXPECT_EQ(blocks.size(), expectedFiles) << "the file blocks of docs/" << doc;
    const fs::path folder = ScratchFolder("doc-example");
    for (const FileBlock& block : blocks) {
        fs::create_directories((folder / block.file).parent_path());
        std::ofstream(folder / block.file, std::ios::binary) << block.text;
    }
    return {"sample/base", GeneratedMedia(), folder.string()};
}

class ModuleExample : public LiveSample {
protected:
    std::vector<std::string> Sources() override { return GameOf("modules.md", 3); }
    bool Until(const std::string& condition) {
        return FramesUntil([&] { return game->LuaText(condition) == "true"; });
    }
};

// The window of the module page opens at start as a modal pop-up with the open's data in its
// title, its button closes it, and the next open builds a new view from the template.
TEST_F(ModuleExample, TheWindowOpensClosesOnItsButtonAndIsBuiltAnewOnTheNextOpen) {
    ASSERT_TRUE(Until("Base.moduleClasses.HelloWin.shown == 1 and PopUpCenter.ContainsWin('HelloWin')"))
        << errors;
    game->Lua(R"(
        DocFirstView = ModuleManager.instance:GetModule("HelloWin"):GetView()
        local title = DocFirstView.transform:Find("Title").sceneObject:GetComponent(TypeOf(UILabel))
        assert(title.text == "Hello, mavo", title.text)
    )");
    Draw("doc-example-window");

    // The button lies 100 units below the middle of the window, which is the middle of the screen.
    Click({Screen::width() / 2.0f, Screen::height() / 2.0f - 100});
    ASSERT_TRUE(Until("not ModuleManager.instance:HasModule('HelloWin') and IsNull(DocFirstView)")) << errors;
    EXPECT_NE(logged.find("closed HelloWin"), std::string::npos);

    game->Lua("OpenModule('HelloWin', 'again', true)");
    ASSERT_TRUE(Until("Base.moduleClasses.HelloWin.shown == 2")) << errors;
    game->Lua(R"(
        local view = ModuleManager.instance:GetModule("HelloWin"):GetView()
        assert(not IsNull(view) and view ~= DocFirstView)
        assert(view.transform:Find("Title").sceneObject:GetComponent(TypeOf(UILabel)).text == "again")
    )");
    EXPECT_EQ(errors, "");
}

class SchemaExample : public LiveSample {
protected:
    std::vector<std::string> Sources() override { return GameOf("content.md", 2); }
};

// The schema example of the content page: the packer compiles it, the scripts load it from the
// archive and a record goes through encode and decode.
TEST_F(SchemaExample, ItEncodesAndDecodesAMessage) {
    game->Lua(R"(
        local codec = require "hero_codec"
        local hero = codec.Decode(codec.Encode({ id = 7, name = "Ayla", skills = { 3, 5 } }))
        assert(hero.id == 7 and hero.name == "Ayla", tostring(hero.id))
        assert(#hero.skills == 2 and hero.skills[2] == 5)
    )");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace mavo::testing
