#pragma once
// The host the battle benches measure: a booted package whose skill table holds the bench's
// own records, with a scene host and a floor, after the package's start-up has finished so
// that the measured frames are the fight's. It lives to the end of the process and tears
// the host down itself, while the engine statics its start-up made still stand: left to
// them, the scene's last teardown ran over script bindings already gone and the program
// crashed on its way out, so that no figure of it was read.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "battle/skill_act_table.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "harness.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/runtime/files.h"
#include "scene/main_city_module.h"

namespace mavo::bench {

class BattleBenchWorld {
public:
    /// `name` keeps the temporary folders of two benches apart; `records` is the text of the
    /// bench's skill records.
    BattleBenchWorld(const std::string& name, std::string_view records)
        : root_(std::filesystem::temp_directory_path() /
                ("mavo-bench-" + name + "-" + std::to_string(::getpid()))) {
        setenv("MAVO_SOURCE_DIR", MAVO_BENCH_SOURCE_DIR, 0);
        setenv("MAVO_BINARY_DIR", MAVO_BENCH_BINARY_DIR, 0);
        std::filesystem::remove_all(root_);
        files::Replace(root_ / "content" / "Battle" / "bench.textproto", records);
        game_ = std::make_unique<testing::Harness>(
            std::vector<std::string>{"sample/base", testing::GeneratedMedia(), (root_ / "content").string()});
        testing::FramesUntilStartedUp(*game_);
        if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
        host_ = SceneObject::Create("MainCity");
        MainCityModule& module = host_->AddComponent<MainCityModule>();
        module.SetModuleName("MainCityModule");
        module.RegisterMediator();
        floor_ = SceneObject::Create("Floor");
        floor_->SetLayer(LayerMask::NameToLayer("Ground"));
        floor_->transform().SetPosition({0, -0.5f, 0});
        floor_->AddComponent<BoxCollider>().SetSize({200, 1, 200});
        archive_ = *files::Read(game_->Package() / "Conf" / "data.txt");
        ConfigManagerLinks::loadedData = [this](std::string_view item) -> const Bytes* {
            return item == "Conf/data.txt" ? &archive_ : nullptr;
        };
        ConfigManagerLinks::disposeData = [](std::string_view) {};
        ConfigManager::datas = ConfigManager::GetConfigData();
        SkillActTable::Build();
    }
    ~BattleBenchWorld() {
        DestroyImmediate(host_.Get());
        DestroyImmediate(floor_.Get());
        host_ = {};
        floor_ = {};
        game_.reset();
        std::filesystem::remove_all(root_);
    }
    BattleBenchWorld(const BattleBenchWorld&) = delete;
    BattleBenchWorld& operator=(const BattleBenchWorld&) = delete;

    testing::Harness& game() { return *game_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<testing::Harness> game_;
    Ref<SceneObject> host_;
    Ref<SceneObject> floor_;
    Bytes archive_;
};

}  // namespace mavo::bench
