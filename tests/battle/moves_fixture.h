#pragma once
// Casts of the movement, bullet and camera tests in a booted host: the base content plus the
// tests' skill records (or the sample game), the resource loader over the package, a scene
// host with its registry, a floor on the ground layer and a camera rig. Scripts add fighters and cast as the
// game's scripts do; every notice to the scripts is kept with the frame it came in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/game_loader.h"
#include "battle/skill_act_table.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "render/camera_controller.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo::testing {

class MovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fighters here have no model bundles; what else goes wrong is the tests' business.
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error && line.find("AvatarRes/Model/") == std::string::npos)
                errors.push_back(line);
        });
        // The start-up shows its pictures, so the generated media come right after the base.
        std::vector<std::string> sources = Sources();
        sources.insert(sources.begin() + 1, GeneratedMedia());
        game = std::make_unique<Harness>(sources);
        // The package's start-up runs its course first; what it logs is not these tests' business.
        ASSERT_TRUE(FramesUntilStartedUp(*game)) << (errors.empty() ? "" : errors.front());
        // The host's main Lua state, where the host finds the scripts' functions by name.
        if (!LuaMainState::instance()) {
            lua = std::make_unique<LuaMainState>();
            lua->OpenLibraries();
            lua->BindTypes();
        }
        if (WithLoader() && !GameVars::loader) {
            GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
            loader.BaseUrl = game->Package().string() + "/";
            GameVars::loader = Handle<GameLoader>(&loader);
        }
        if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
        host = SceneObject::Create("MainCity");
        MainCityModule& module = host->AddComponent<MainCityModule>();
        module.SetModuleName("MainCityModule");
        module.RegisterMediator();
        floor = SceneObject::Create("Floor");
        floor->SetLayer(LayerMask::NameToLayer("Ground"));
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>().SetSize({60, 1, 60});
        rig = SceneObject::Create("CameraRig");
        rig->AddComponent<CameraController>();
        Ref<SceneObject> lens = SceneObject::Create("Main Camera");
        lens->transform().SetParent(&rig->transform(), false);
        lens->AddComponent<Camera>();
        LoadTables();
        game->Frames(1);
        module.cameraController = CameraController::ins;
        game->Lua(kLuaChecks);
        game->Lua("if CloseModule then CloseModule('HomeUI') end");
        game->Lua(kScript);
        // What setting up the stage logged is not the tests' business.
        errors.clear();
    }
    virtual std::vector<std::string> Sources() const { return {"sample/base", "tests/battle/moves_content"}; }
    /// The resource loader over the package, for effects; fighters then also ask for models.
    virtual bool WithLoader() const { return false; }

    void TearDown() override {
        // Transfers still in flight would outlive the host: let the loader go idle first.
        if (game) {
            mavo::testing::FramesUntil(*game, [] {
                return !GameVars::loader ||
                       (GameVars::loader->curConnect == 0 && GameVars::loader->queue_LoadDataItem.empty());
            });
        }
        if (ThingsContainer* things = ThingsContainer::Current()) {
            things->ClearAllCharacter();
            things->ClearAllBullet();
        }
        lua.reset();
        game.reset();
        Log::SetSink(nullptr);
    }

    /// The packed skill table, read from the package as the start-up does.
    void LoadTables() {
        static Bytes archive;
        archive = *files::Read(game->Package() / "Conf" / "data.txt");
        ConfigManagerLinks::loadedData = [](std::string_view item) -> const Bytes* {
            return item == "Conf/data.txt" ? &archive : nullptr;
        };
        ConfigManagerLinks::disposeData = [](std::string_view) {};
        ConfigManager::datas = ConfigManager::GetConfigData();
        SkillActTable::Build();
    }

    /// One frame at a time (the harness's 1/30 s), counted for the notices.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Lua("Frame = Frame + 1");
            game->Frames(1);
        }
    }
    /// Frames until the Lua condition holds; the frames it took, or -1 after `limit`.
    int FramesUntil(const std::string& condition, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Text(condition) == "true") return i;
        }
        return -1;
    }
    std::string Text(const std::string& expression) { return game->LuaText(expression); }
    double Number(const std::string& expression) { return std::stod(Text(expression)); }
    void Lua(const std::string& code) { game->Lua(code); }

    std::unique_ptr<Harness> game;
    std::unique_ptr<LuaMainState> lua;
    Ref<SceneObject> host, floor, rig;
    std::vector<std::string> errors;

private:
    static constexpr const char* kScript = R"(
        Frame = 0
        Notices = {}
        LuaFacade.fnNotification = function(name, body)
            if name == "FIGHT_SKILL_PLAY_END_NOTIFY" or name == "FIGHT_SKILL_PLAY_STOP_NOTIFY" then
                Notices[#Notices + 1] = {name = name, frame = Frame, id = body}
            elseif name == "FIGHT_HIT_EFFECT_START_DO_TO_LUA" then
                Notices[#Notices + 1] = {name = name, frame = Frame, launchId = body.launchId,
                                         skillId = body.skillId, targetId = body.targetId}
            end
            local handler = Handlers and Handlers[name]
            if handler then handler(body) end
        end
        function Count(name)
            local n = 0
            for _, notice in ipairs(Notices) do if notice.name == name then n = n + 1 end end
            return n
        end
        function FirstFrame(name)
            for _, notice in ipairs(Notices) do if notice.name == name then return notice.frame end end
            return -1
        end
        function V(x, y, z) return Engine.Vector3(x, y, z) end
        -- A fighter of a camp standing on the floor at (x, z), facing +z; the registry puts it
        -- on the ground, at height Y0.
        Y0 = 0.1
        function AddFighter(id, camp, x, z)
            local info = CCharacterInfo_Fight()
            info.id = id
            info.type = 1
            info.camp = camp
            info.pos = V(x, 0, z)
            AppFacade.instance:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", info)
            return SceneCharacterInfoToLua.GetCharacter(id)
        end
        function Pos(id) return SceneCharacterInfoToLua.GetCharacter(id).transform.position end
        -- Casts record `playId` from the fighter's place toward `t`, moving to `m`.
        function Cast(id, playId, t, m, targets, speed)
            local fighter = SceneCharacterInfoToLua.GetCharacter(id)
            local data = FightData()
            data.launchId = id
            data.skillId = playId
            data.playID = playId
            data.sPosition = fighter.transform.position
            data.tPosition = t or data.sPosition
            data.mPosition = m or data.tPosition
            for i, target in ipairs(targets or {}) do
                data:AddTarget(target, false)
                if i == 1 then data.targetId = target end
            end
            if speed then data.actOutSpeed = speed end
            fighter:UseSkill(data)
            return fighter
        end
    )";
};

}  // namespace mavo::testing
