/*
 * Boots a game host for each test and prepares it so that tests can cast skills from scripts and
 * read back what happened. SetUp starts the package, adds a scene host and a floor, registers the
 * probe event, loads the tables and then defines the Lua helpers. Each of these steps needs the
 * started host in `game_`. Results come back by two routes: probes append to one static log, read
 * by ProbeLog and ProbeCount, while script notices gather in a Lua table that TakeNotices empties.
 * TearDown detaches what points into the fixture before the fixture is destroyed.
 */
#include "battle_world.h"

#include <iostream>
#include <stdexcept>
#include <sstream>

#include "battle/skill_act_table.h"
#include "battle/skill_manager.h"
#include "config/config_manager.h"
#include "platform/runtime/files.h"
#include "character/things_container.h"
#include "core/app_facade.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/records/record.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo::testing {

// The log is static and outlives a single test, so it is emptied here; otherwise entries of an
// earlier test, with their `self` pointers, would be counted in this one.
void ProbeEvent::Install() {
    log.clear();
    SkillManager::AddEventClass<ProbeEvent>(ActionEventKind::AnimationSpeed);
}

// Two payload members are reused as test switches: `speed` becomes the label and `animationName`
// is searched for keywords, which may stand in any order. "hook life:0.5" sets `hook` and a life
// of 0.5, leaving `fail` false. Without a payload the label is 0 and no switch is set.
void ProbeEvent::Start() {
    const Record* payload = Payload("data_AnimationSpeed");
    std::string how = payload ? payload->GetText("animationName") : "";
    label = payload ? static_cast<int>(payload->GetNumber("speed")) : 0;
    hook = how.find("hook") != std::string::npos;
    fail = how.find("throw") != std::string::npos;
    ignoreWaitEnd = how.find("ignore") != std::string::npos;
    size_t at = how.find("life:");
    // The 5 skips the length of "life:". std::stof stops at the first character that is not part
    // of the number, so further keywords may follow, but it throws if no number comes first.
    life = at == std::string::npos ? 0 : std::stof(how.substr(at + 5));
    lived = 0;
    log.push_back({'S', label, 0, 0, this});
}

bool ProbeEvent::Update(float sectionTime, float deltaTime) {
    // Logged before anything can throw or return, so a failing or cut-off update still shows up as
    // a "U" entry.
    log.push_back({'U', label, sectionTime, deltaTime, this});
    if (fail) throw std::runtime_error("probe " + std::to_string(label) + " fails");
    if (hook) LuaFacade::SendNamed("PROBE", Value(label));
    // The scripts may have cut this event off: it must not go on.
    if (!isLive()) return false;
    lived += deltaTime;
    // With no "life:" this is false on the first update. With life 0.05 and steps of 0.033 the
    // first update returns true (0.033) and the second false (0.066).
    return lived < life;
}

void ProbeEvent::Done() {
    log.push_back({'D', label, 0, 0, this});
    AEvent_Base::Done();
}

std::string ProbeLog(bool withTimes) {
    std::ostringstream out;
    for (const ProbeEvent::Entry& e : ProbeEvent::log) {
        if (out.tellp() > 0) out << ' ';
        out << e.what << e.label;
        // Written with the stream's default six significant digits, so a step of 1/30 reads
        // "U1(0.0333333)".
        if (withTimes && e.what == 'U') out << '(' << e.deltaTime << ')';
    }
    return out.str();
}

int ProbeCount(char what, int label) {
    int count = 0;
    for (const ProbeEvent::Entry& e : ProbeEvent::log) count += e.what == what && e.label == label;
    return count;
}

void BattleWorld::SetUp() {
    Log::SetSink([this](LogLevel level, const std::string& text) { logs_.emplace_back(level, text); });
    // The start-up shows its pictures, so the generated media come right after the base.
    std::vector<std::string> sources = sources_;
    // Inserting after the first element needs at least one source. The default list becomes base,
    // generated media, test skills.
    sources.insert(sources.begin() + 1, GeneratedMedia());
    game_ = std::make_unique<Harness>(sources, std::vector<std::string>{}, step_);
    // The package starts up as a game does; its Lua state is the one the tests talk to.
    ASSERT_TRUE(FramesUntilStartedUp(*game_)) << (logs_.empty() ? "" : logs_.back().second);
    // The start-up passes only errors and installs its own sink: the tests read every line.
    Log::SetFilter(LogLevel::Info);
    Log::SetSink([this](LogLevel level, const std::string& text) { logs_.emplace_back(level, text); });
    // A facade that already exists is kept; a new one is installed only when there is none.
    if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
    host_ = SceneObject::Create("MainCity");
    MainCityModule& module = host_->AddComponent<MainCityModule>();
    module.SetModuleName("MainCityModule");
    module.RegisterMediator();
    floor_ = SceneObject::Create("Floor");
    floor_->SetLayer(LayerMask::NameToLayer("Ground"));
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
    // Fighter places characters.
    floor_->transform().SetPosition({0, -0.5f, 0});
    floor_->AddComponent<BoxCollider>().SetSize({60, 1, 60});
    ProbeEvent::Install();
    LoadTables();
    game_->Lua(kLuaChecks);
    // The wrapper records a notice first, then runs the test's handler, then the previous
    // receiver. `Handlers` is keyed by the short tag, so a test sets Handlers.HIT rather than the
    // long name. PROBE and NEW_CHARACTER_ENTER_VIEW are left out of `Notices` but still reach
    // their handlers. A last hit of -50 on target 2 reads "HIT:2:-50L". In Cast, `setup` runs
    // after the defaults and can therefore override them.
    game_->Lua(R"(
        Notices = {}
        local short = {
            FIGHT_SKILL_PLAY_END_NOTIFY = "END", FIGHT_SKILL_PLAY_STOP_NOTIFY = "STOP",
            FIGHT_HIT_EFFECT_START_DO_TO_LUA = "HITSTART", FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA = "HIT",
        }
        -- Whatever the start-up installed still hears every notice, after the test.
        local previous = LuaFacade.fnNotification
        LuaFacade.fnNotification = function(name, body)
            local tag = short[name] or name
            if tag == "HIT" then
                Notices[#Notices + 1] = "HIT:" .. body.targetId .. ":" .. body.changeHp .. (body.isLastHit and "L" or "")
            elseif tag == "HITSTART" then
                Notices[#Notices + 1] = "HITSTART:" .. body.hitEffectId
            elseif tag ~= "NEW_CHARACTER_ENTER_VIEW" and tag ~= "PROBE" then
                Notices[#Notices + 1] = tag .. ":" .. tostring(body)
            end
            local handler = Handlers and Handlers[tag]
            if handler then handler(body) end
            if previous then previous(name, body) end
        end
        function TakeNotices()
            local text = table.concat(Notices, " ")
            Notices = {}
            return text
        end
        function Fighter(id, camp, x, z)
            local info = CCharacterInfo_Fight()
            info.id = id
            info.type = 1
            info.slot = id
            info.camp = camp or 1
            info.pos = Engine.Vector3(x or 0, 0, z or 0)
            info.moveSpeed = 4
            AppFacade.instance:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", info)
            return SceneCharacterInfoToLua.GetFightCharacter(id)
        end
        -- A cast of `playID` by fighter `id`; `setup(data)` fills the rest.
        function Cast(id, playID, setup)
            local fighter = SceneCharacterInfoToLua.GetFightCharacter(id)
            local data = FightData()
            data.launchId = id
            data.skillId = playID
            data.playID = playID
            data.sPosition = fighter.transform.position
            data.lookEuler = fighter.transform.eulerAngles
            if setup then setup(data) end
            fighter.skillControl:NetUseSkill(data)
            return data
        end
    )");
    logs_.clear();  // what the start-up said is not the test's
}

void BattleWorld::LoadTables() {
    // The packed configuration archive, as the start-up reads it.
    static Bytes archive;
    // Static because the captureless lambda below hands out its address, which must stay valid
    // after this method returns. Each call replaces the contents with the current package's
    // archive.
    archive = *files::Read(game_->Package() / "Conf" / "data.txt");
    ConfigManagerLinks::loadedData = [](std::string_view item) -> const Bytes* {
        return item == "Conf/data.txt" ? &archive : nullptr;
    };
    // Disposal does nothing: the bytes belong to `archive`, not to the configuration code.
    ConfigManagerLinks::disposeData = [](std::string_view) {};
    ConfigManager::datas = ConfigManager::GetConfigData();
    SkillActTable::Build();
    // The check lets a fixture run with sources that pack no effect rows.
    if (ConfigManager::datas.contains("EffectInfo")) {
        ConfigManager::CreateConfigDicCache("EffectInfo", "id", "ConfigData.DB_EffectInfo");
    }
}

void BattleWorld::TearDown() {
    // GoogleTest calls TearDown even when an ASSERT stopped SetUp, so there may be no container
    // yet.
    if (ThingsContainer* things = ThingsContainer::Current()) things->ClearAllCharacter();
    // The sink captures `this`; left installed, it would write into `logs_` of a destroyed
    // fixture.
    Log::SetSink(nullptr);
    // What the host said, to read a failure by.
    if (HasFailure()) {
        for (const auto& [level, text] : logs_) std::cerr << (level == LogLevel::Error ? "E " : "") << text << "\n";
    }
}

}  // namespace mavo::testing
