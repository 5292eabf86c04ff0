// The examples of the docs, packed as they are written and run through the real start-up: a
// block whose fence names a file (```lua file=Lua/Main.lua) is that file of a game folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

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

/// A game folder of the doc's file blocks.
fs::path GameOf(const std::string& doc, size_t expectedFiles) {
    const std::vector<FileBlock> blocks = FileBlocks(doc);
    EXPECT_EQ(blocks.size(), expectedFiles) << "the file blocks of docs/" << doc;
    const fs::path folder = ScratchFolder("doc-example");
    for (const FileBlock& block : blocks) {
        fs::create_directories((folder / block.file).parent_path());
        std::ofstream(folder / block.file, std::ios::binary) << block.text;
    }
    return folder;
}

class DocExample : public ::testing::Test {
protected:
    void Boot(const fs::path& game) {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors += line + "\n";
            lines += line + "\n";
        });
        harness = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), game.string()});
        ASSERT_TRUE(FramesUntilStartedUp(*harness)) << errors;
    }
    void TearDown() override {
        harness.reset();
        Log::SetSink(nullptr);
    }
    bool Until(const std::string& condition) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (harness->LuaText(condition) != "true") {
            if (std::chrono::steady_clock::now() > end) return false;
            harness->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// A click at a screen pixel (origin at the bottom left), as the window feeds the mouse.
    void Click(Vector2 at) {
        Input::MoveMouse(at);
        harness->Frames(1);
        Input::PressMouse(0, at);
        harness->Frames(1);
        Input::ReleaseMouse(0, at);
        harness->Frames(2);
    }

    std::unique_ptr<Harness> harness;
    std::string errors;
    std::string lines;
};

// The window of the module page opens at start as a modal pop-up with the open's data in its
// title, its button closes it, and the next open builds a new view from the template.
TEST_F(DocExample, TheModuleWindowOpensClosesOnItsButtonAndIsBuiltAnewOnTheNextOpen) {
    Boot(GameOf("modules.md", 3));
    ASSERT_TRUE(Until("Base.moduleClasses.HelloWin.shown == 1 and PopUpCenter.ContainsWin('HelloWin')"))
        << errors;
    harness->Lua(R"(
        DocFirstView = ModuleManager.instance:GetModule("HelloWin"):GetView()
        local title = DocFirstView.transform:Find("Title").sceneObject:GetComponent(TypeOf(UILabel))
        assert(title.text == "Hello, mavo", title.text)
    )");
    RenderPipeline::Instance().RenderFrame();
    GraphicsDevice::Instance().SetRenderTarget(nullptr);
    const std::vector<uint8_t> frame =
        GraphicsDevice::Instance().ReadPixels(0, 0, Screen::width(), Screen::height());
    GraphicsDevice::WritePng(fs::path(std::getenv("MAVO_BINARY_DIR")) / "doc-example-window.png",
                             Screen::width(), Screen::height(), frame);

    // The button lies 100 units below the middle of the window, which is the middle of the screen.
    Click({Screen::width() / 2.0f, Screen::height() / 2.0f - 100});
    ASSERT_TRUE(Until("not ModuleManager.instance:HasModule('HelloWin') and IsNull(DocFirstView)")) << errors;
    EXPECT_NE(lines.find("closed HelloWin"), std::string::npos);

    harness->Lua("OpenModule('HelloWin', 'again', true)");
    ASSERT_TRUE(Until("Base.moduleClasses.HelloWin.shown == 2")) << errors;
    harness->Lua(R"(
        local view = ModuleManager.instance:GetModule("HelloWin"):GetView()
        assert(not IsNull(view) and view ~= DocFirstView)
        assert(view.transform:Find("Title").sceneObject:GetComponent(TypeOf(UILabel)).text == "again")
    )");
    EXPECT_EQ(errors, "");
}

// The schema example of the content page: the packer compiles it, the scripts load it from the
// archive and a record goes through encode and decode.
TEST_F(DocExample, TheSchemaExampleEncodesAndDecodesAMessage) {
    Boot(GameOf("content.md", 2));
    harness->Lua(R"(
        local codec = require "hero_codec"
        local hero = codec.Decode(codec.Encode({ id = 7, name = "Ayla", skills = { 3, 5 } }))
        assert(hero.id == 7 and hero.name == "Ayla", tostring(hero.id))
        assert(#hero.skills == 2 and hero.skills[2] == 5)
    )");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace mavo::testing
