#pragma once
// Effect tests boot the host on the sample's base and a few effect bundles written by the
// test itself, with the resource loader over the packed folder and a main Lua state. Scripts
// drive the effects as the game's scripts would.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/game_loader.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "effects/hit_flash_effect_util.h"
#include "effects/u_effect_movie.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/records/record.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

namespace fs = std::filesystem;

class EffectsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = mavo::testing::ScratchFolder("effects");
        fs::remove_all(root_);
        fs::path effect = root_ / "content" / "Effect";
        // A one-shot effect whose template says how long it lasts, with a particle system.
        Write(effect / "fx_hit.mavo3d" / "fx_hit.prefab",
              R"({"name": "fx_hit", "components": [{"type": "UEffectConfig", "fields": {"lifeTime": 0.5}},
                  {"type": "ParticleSystem"}], "children": [{"name": "Glow"}]})");
        // Two templates and no main one: addressed as "fx_pack@fx_fire".
        Write(effect / "fx_pack.mavo3d" / "fx_fire.prefab", R"({"name": "fx_fire"})");
        Write(effect / "fx_pack.mavo3d" / "fx_ice.prefab", R"({"name": "fx_ice"})");
        // The sample game's own effects, with the pictures their materials name.
        fs::copy(SourceRoot() / "sample/game/Effect", effect, fs::copy_options::recursive);
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), (root_ / "content").string()});
        GameLoader& made = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&made);
        made.BaseUrl = game->Package().string() + "/";
        loader = &made;
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        lua = std::make_unique<LuaMainState>();
        lua->OpenLibraries();
        lua->BindTypes();
        Lua(kLuaChecks);
    }

    void TearDown() override {
        // Transfers still in flight would outlive the host: let the loader go idle first.
        if (game) FramesUntil([&] { return !loader || (loader->curConnect == 0 && loader->queue_LoadDataItem.empty()); });
        Log::SetSink(nullptr);
        EffectManager::Reset();
        UEffectMovie::ClearAllCache();
        UEffectMovie::dicEffectLifeTime.clear();
        HitFlashEffectUtil::flashEffectDic.clear();
        HitFlashEffectUtil::flashDataPool.clear();
        lua.reset();
        game.reset();
        fs::remove_all(root_);
    }

    /// A script of the sample game, by its module name ("demos.effects").
    static std::string SampleScript(const std::string& module) {
        std::string path = module;
        std::replace(path.begin(), path.end(), '.', '/');
        return files::ReadText(SourceRoot() / "sample/game/Lua" / (path + ".lua")).value_or("");
    }
    /// Makes `require(module)` find that sample script.
    void PreloadSampleScript(const std::string& module) {
        lua->GetTable("_G").Set("__effects_source", SampleScript(module));
        Lua("package.preload['" + module + "'] = loadstring(__effects_source, '" + module + "')");
    }

    static void Write(const fs::path& path, std::string_view text) {
        ASSERT_TRUE(files::Replace(path, text)) << path;
    }

    void Lua(const std::string& code) { RunLuaChecked(*lua, code); }
    bool LuaTrue(const std::string& expression) { return testing::LuaTrue(*lua, expression); }
    std::string LuaText(const std::string& expression) { return testing::LuaText(*lua, expression); }
    void Frames(int n) { game->Frames(n); }
    /// Frames until the Lua expression holds or the test's patience runs out; true when it held.
    bool FramesUntil(const std::string& expression) {
        return mavo::testing::FramesUntil(*game, [&] { return LuaTrue(expression); });
    }
    bool FramesUntil(const std::function<bool()>& done) { return mavo::testing::FramesUntil(*game, done); }
    /// An "EffectInfo" row, as the configuration archive would give it.
    void AddEffectRow(int id, const std::string& imgId, int seatType, const std::string& boneName = "") {
        ConfigRows* rows = ConfigManager::GetConfigData_Dic("ConfigData.EffectInfo");
        if (!rows) {
            ConfigManager::dbCache["ConfigData.EffectInfo"] = Make<ConfigRows>();
            rows = ConfigManager::GetConfigData_Dic("ConfigData.EffectInfo");
        }
        auto row = Make<Record>(ConfigSchemas().Get("ConfigData.EffectInfo"));
        row->SetInt("id", id);
        row->SetText("imgId", imgId);
        row->SetInt("seatType", seatType);
        row->SetText("boneName", boneName);
        rows->Set(id, row);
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
