#pragma once
// Avatar tests boot the host on the sample's base, the generated avatar models and a few
// bundles of their own, with the resource loader over the packed folder and a main Lua
// state whose scripts stand for the game's (their tables answer the host's look-ups).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/base_loader.h"
#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// A view template whose root is `name`, optionally animated by `states` of the same bundle.
inline std::string TemplateText(const std::string& name, const std::string& children = "[]") {
    return R"({"name": ")" + name + R"(", "children": )" + children + "}";
}

class AvatarTest : public ::testing::Test {
public:
    static void Write(const fs::path& path, std::string_view text) {
        ASSERT_TRUE(files::Replace(path, text)) << path;
    }

protected:
    /// Bundles of the test's own, written under `extra` before packing.
    virtual void WriteSources(const fs::path& extra) {}

    void SetUp() override {
        root_ = mavo::testing::ScratchFolder("avatar");
        fs::remove_all(root_);
        fs::create_directories(root_ / "extra");
        std::string tool = (SourceRoot() / "tools" / "sample_models.py").string();
        ASSERT_EQ(std::system(("python3 " + tool + " " + (root_ / "models").string()).c_str()), 0);
        WriteSources(root_ / "extra");
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", (root_ / "models").string(), (root_ / "extra").string()});
        GameLoader& made = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&made);
        made.BaseUrl = game->Package().string() + "/";
        loader = &made;
        AssetBundleLoader::AddKeepBundle("AvatarRes/Model");
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        lua = std::make_unique<LuaMainState>();
        lua->OpenLibraries();
        lua->BindTypes();
        Lua(kLuaChecks);
    }

    void TearDown() override {
        Log::SetSink(nullptr);
        if (HasFailure()) {
            for (const auto& [level, line] : logs) std::fprintf(stderr, "log: %s\n", line.c_str());
        }
        lua.reset();
        game.reset();
        fs::remove_all(root_);
    }

    void Lua(const std::string& code) { RunLuaChecked(*lua, code); }
    bool LuaTrue(const std::string& expression) { return testing::LuaTrue(*lua, expression); }
    std::string LuaText(const std::string& expression) { return testing::LuaText(*lua, expression); }
    void Frames(int n) { game->Frames(n); }
    /// Runs frames until the Lua expression holds or the test's patience runs out; true when it held.
    bool FramesUntil(const std::string& expression) {
        return FramesUntil([&] { return LuaTrue(expression); });
    }
    bool FramesUntil(const std::function<bool()>& done) { return mavo::testing::FramesUntil(*game, done); }
    /// Loads items through the loader and waits for them.
    bool Preload(const std::vector<std::string>& items) {
        auto done = std::make_shared<bool>(false);
        loader->Load(items, LoadDataItem::CompleteFn([done] { *done = true; }), {}, {},
                     LoadDataItem::ErrorFn([done](Ref<List<std::string>>) { *done = true; }));
        return FramesUntil([done] { return *done; });
    }
    int Logged(LogLevel level, const std::string& text) const { return CountLogLines(logs, level, text); }

    std::unique_ptr<Harness> game;
    GameLoader* loader = nullptr;
    std::unique_ptr<LuaMainState> lua;
    LogLines logs;

private:
    fs::path root_;
};

}  // namespace mavo::testing
