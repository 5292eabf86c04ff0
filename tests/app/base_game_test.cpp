// The least game: the base content and a Main.lua that requires "Base". It must start with
// nothing logged as an error and with what the host opens by itself (the tip modules and
// their views, the loading pictures) in place; and the full sample must not carry twice what
// the base already holds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/main_view.h"
#include "harness.h"
#include "packer.h"
#include "platform/content/bundle_format.h"
#include "platform/content/zip_reader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// The game's own scripts: the base, a helper required by a relative and by a dotted name, and a
// read-out of the texts the pop tips show.
constexpr const char* kMain = R"(require "Base"
Util = require "../common/util"
Dotted = require "common.util"
Missing = select(2, pcall(require, "../nowhere/util"))

function ShownPopTips()
    local modules = ModuleManager.instance
    if not modules:HasModule("SystemGotTip") then return "" end
    local module = modules:GetModule("SystemGotTip")
    if not module.sceneObject.activeInHierarchy then return "" end
    local labels, texts = module:GetView():GetComponentsInChildren(TypeOf(UILabel), false), {}
    for i = 0, labels.Count - 1 do
        local label = labels:get_Item(i)
        if label.finalAlpha > 0.5 and label.text ~= "" then texts[#texts + 1] = label.text end
    end
    return table.concat(texts, " / ")
end
)";

class BaseGame : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors += line + "\n";
        });
        content = ScratchFolder("base-game");
        ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", kMain));
        ASSERT_TRUE(files::Replace(content / "Lua/common/util.lua", "return { name = 'util' }"));
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", content.string()});
        ASSERT_TRUE(FramesUntilStartedUp(*game)) << errors;
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    template <class F>
    bool FramesUntil(F done) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            game->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static bool LoadingViewShown() {
        MainView* view = MainView::ins.Get();
        SceneObject* top = view ? view->GetViewContainer(ViewContainerType::UITopView) : nullptr;
        return top && top->transform().Find("LoadingUI");
    }

    fs::path content;
    std::unique_ptr<Harness> game;
    std::string errors;
};

// A pop tip raised by the host (a refused name) shows, and hiding the loading screen loads a
// map-loading picture of the base; nothing on the way is an error.
TEST_F(BaseGame, StartsCleanShowsAHostPopTipAndHidesTheLoadingScreen) {
    EXPECT_EQ(game->LuaText("Helps.checkNameRightful('一一')"), "false");
    EXPECT_TRUE(FramesUntil([&] {
        return game->LuaText("ShownPopTips()").find("用户名长度不能少于2个汉字或4个英文字符！") != std::string::npos;
    })) << errors;

    ASSERT_TRUE(LoadingViewShown()) << "the base's scripts leave the loading screen up";
    game->Lua("SendNotice('HIDE_LOADING_UI')");
    EXPECT_TRUE(FramesUntil([] { return !LoadingViewShown(); })) << "once the next background has loaded";
    EXPECT_EQ(errors, "");
}

// The host's other tips need nothing beyond the base either: an item pop tip plays the base's
// sound, and a system tip and an attribute tip open their modules.
TEST_F(BaseGame, ItemSystemAndAttributeTipsRaiseNoError) {
    game->Lua("TipCenter.ShowItemPopTip(1, 2)");
    game->Lua("TipCenter.ShowSysTip('hello', 3)");
    game->Lua("TipCenter.ShowAttrTip('atk+5_def-1', Engine.Vector3(0, 0, 0))");
    game->Frames(30);
    for (const char* module : {"SystemGotTip", "SystemTip", "SystemAttrTip"}) {
        EXPECT_EQ(game->LuaText(std::string("ModuleManager.instance:HasModule('") + module + "')"), "true") << module;
    }
    EXPECT_EQ(errors, "");
}

// `require` hands a leading "../" on to the archive's lookup, which drops it.
TEST_F(BaseGame, ScriptsRequireRelativeAndDottedNames) {
    EXPECT_EQ(game->LuaText("Util.name"), "util");
    EXPECT_EQ(game->LuaText("Dotted.name"), "util");
    EXPECT_NE(game->LuaText("Missing").find("no find luaFile ../nowhere/util"), std::string::npos)
        << game->LuaText("Missing");
    EXPECT_EQ(errors, "");
}

// A pop tip cannot fail its caller: a game whose pop-tip module names a view its bundle lacks
// gets the failure logged, and the name check answers false all the same, also once the bundle
// is loaded and the module is asked for at once.
TEST(BaseGameTips, APopTipWhoseModuleCannotOpenIsLoggedAndTheNameCheckStillAnswers) {
    std::string errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Error) errors += line + "\n";
    });
    fs::path content = ScratchFolder("broken-pop-tip");
    ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", "require 'Base'\n"));
    ASSERT_TRUE(files::Replace(content / "Conf/module.textproto", R"(list {
  moduleName: "SystemGotTip" className: "SystemGotTip" viewName: "NoSuchView" isLuaCode: false
  viewUrl: "UI/ModuleUI/TipsUI.mavo3d" urlsList: "UI/ModuleUI/TipsUI.mavo3d" container: "UITopView"
})"));
    {
        Harness game({"sample/base", content.string()});
        ASSERT_TRUE(FramesUntilStartedUp(game)) << errors;
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(game.LuaText("Helps.checkNameRightful('一一')"), "false") << "attempt " << attempt;
            game.Frames(20);
        }
        EXPECT_NE(errors.find("viewObj is null"), std::string::npos) << errors;
    }
    Log::SetSink(nullptr);
}

// Every shader the host loads by name itself, from the common shader bundle by its file or
// from the library by its name, ships with the base under the name it is asked for, and
// compiles: none of them draws in the signal colour.
TEST_F(BaseGame, EveryShaderTheHostLoadsByNameShipsWithTheBaseAndCompiles) {
    game->Lua(R"lua(
        local shaders = {
            { "Legacy Shaders/Diffuse Alpha", "Normal-Diffuse-Alpha" }, { "Game Pipeline/Lit - Tovin", "Lit - Tovin" },
            { "Sprites/Default" }, { "ImageEffect/ImgEF_Gray", "ImgEF_Gray" },
            { "ImageEffect/Camera Effect Gray HDR", "Camera Effect Gray HDR" },
            { "ImageEffect/ImgEF_SceneDepth", "ImgEF_SceneDepth" }, { "ImageEffect/ImgEF_WaveMask", "ImgEF_WaveMask" },
            { "ImageEffect/MobileBloom", "MobileBloom" }, { "Hidden/ScreenRipple", "ScreenRipple" },
            { "Image/ImageRadialBlur", "ImageRadialBlur" }, { "Game/Alpha-NoLightAndColor", "Alpha-NoLightAndColor" },
            { "Tovin/PlayCGMubu", "PlayCGMubu" }, { "UI/TextureGray", "TextureGray - 2D" },
            { "UI/PentagonColor", "PentagonColor" }, { "Unlit/Transparent Colored", "TransparentColored" },
            { "Unlit/GaussianBlur - 2D", "GaussianBlur - 2D" },
            { "Unlit/GrabPassGaussianBlur - 2D", "GrabPassGaussianBlur - 2D" },
            { "Unlit/GrabPassGaussianSceneBlur - 2D", "GrabPassGaussianSceneBlur - 2D" },
            { "Hidden/UIModelBlend", "UIModelBlend" }, { "GameUI/UIEffectClip" }, { "GameUI/Transparent Colored" },
        }
        for levels = 1, 4 do
            shaders[#shaders + 1] = { "Particles/GameUI/Transparent" .. levels, "Particles - GameUI - Transparent" .. levels }
        end
        local bundle = GameVars.loader:GetData_Obj("Shader/S_Common.mavo3d")
        local missing = {}
        for _, pair in ipairs(shaders) do
            local name, file = pair[1], pair[2]
            local shader = Engine.Shader.Find(name)
            local fromFile = file and bundle:LoadAsset(file)
            if not shader or not shader.isSupported or (file and (not fromFile or fromFile.name ~= name)) then
                missing[#missing + 1] = name
            end
        end
        assert(#missing == 0, "missing or broken: " .. table.concat(missing, ", "))
    )lua");
    EXPECT_EQ(errors, "");
}

// The sample's labels share the base's one font: no bundle of the packed sample carries a font
// file of its own.
TEST(BaseContent, TheSamplePacksItsFontOnce) {
    fs::path out = ScratchFolder("packed-sample") / "package";
    std::string sources = (SourceRoot() / "sample/base").string() + " " + GeneratedMedia() + " " +
                          (SourceRoot() / "sample/game").string();
    std::string printed;
    ASSERT_EQ(RunPacker("package " + sources + " -o " + out.string(), &printed), 0) << printed;
    auto isFont = [](const fs::path& path) {
        std::string extension = path.extension().string();
        return extension == ".ttc" || extension == ".ttf" || extension == ".otf";
    };
    std::vector<std::string> fonts;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().lexically_relative(out).generic_string();
        if (isFont(entry.path())) fonts.push_back(name);
        if (entry.path().extension() != ".mavo3d") continue;
        auto bundle = bundle_format::OpenBundle(files::Read(entry.path()).value(), name);
        for (const auto& file : bundle->Entries()) {
            if (isFont(file.name)) fonts.push_back(name + ": " + file.name);
        }
    }
    EXPECT_EQ(fonts, std::vector<std::string>{"Builtin/Fonts/Main.ttc"});
}

}  // namespace
}  // namespace mavo::testing
