// What the scene host hands the map's thing registry: characters from notifications, the
// pause switch, and the clears of a map change; and the editor preview's fighters.

#include "scene_world.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;

/// A registry that writes down what it is asked to do.
class ThingsLog : public SceneThings {
public:
    // Not owned: it points at the fixture's list and has to be set before the first call, which
    // the factory in SetUp does.
    std::vector<std::string>* log = nullptr;
    Ref<SceneObject> root = SceneObject::Create("Things");

    void ClearAllCharacter() override { log->push_back("clear characters"); }
    void ClearAllBullet() override { log->push_back("clear bullets"); }
    void ClearEffectLogic() override { log->push_back("clear effect logic"); }
    bool CreateCharacter(const Value& info) override {
        // A value that is not a map is refused without a log line, so a bad notification leaves no
        // trace in the expected calls. A map must carry an "id".
        if (!info.As<ValueMap>()) return false;
        log->push_back("create " + info.As<ValueMap>()->Find("id")->ToString());
        return true;
    }
    void DelCharacter(uint32_t id) override { log->push_back("delete " + std::to_string(id)); }
    void SetBulletsPause(bool isPause) override { log->push_back(isPause ? "pause bullets" : "resume bullets"); }
    void UpdateShadowShow() override { log->push_back("shadows"); }
    // The caller gets a plain pointer; root keeps the ownership.
    SceneObject* thingContainer() const override { return root.Get(); }
};

class HostThings : public SceneWorld {
protected:
    void SetUp() override {
        SceneWorld::SetUp();
        // Installed before a map change creates the host, which then gets this log as its
        // registry.
        SceneLinks::createThings = [this](SceneObject& host) {
            auto things = Make<ThingsLog>();
            things->root->transform().SetParent(&host.transform(), false);  // kept with the host
            things->log = &calls;
            // A second reference, so that a test can look at the registry the host was given.
            registry = things;
            return Ref<SceneThings>(things);
        };
        // These links write into the same list as the registry, which lets a test check the order
        // across both.
        SceneLinks::setEffectsPause = [this](bool p) { calls.push_back(p ? "pause effects" : "resume effects"); };
        SceneLinks::setDamageTipsPause = [this](bool p) { calls.push_back(p ? "pause numbers" : "resume numbers"); };
        SceneLinks::clearAllCacheEffect = [this] { calls.push_back("drop cached effects"); };
    }
    std::vector<std::string> calls;
    Ref<ThingsLog> registry;
};

TEST_F(HostThings, NotificationsReachTheRegistryAndAMapChangeClearsIt) {
    ASSERT_TRUE(ChangeMap(1)) << LastError();
    // Drops what entering the first map logged, so that the list starts with the notifications
    // below.
    calls.clear();
    Lua(R"(
        local f = AppFacade.instance
        f:SendNotification("SC_REMOVE_PLAYER_TO_SCENE", 12)
        f:SendNotification("CONTROL_UI_NOTIFY_GAME_START", true)
        f:SendNotification("CONTROL_UI_NOTIFY_GAME_START", false)
    )");
    auto description = Make<ValueMap>();
    description->Set("id", Value(7));
    Send("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", Value(description.Get()));
    Send("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", Value("not a character"));
    // The body true pauses and false resumes, in the order numbers, bullets, effects. The text
    // body adds no line after "create 7".
    EXPECT_THAT(calls, ElementsAre("delete 12", "pause numbers", "pause bullets", "pause effects", "resume numbers",
                                   "resume bullets", "resume effects", "create 7"));
    calls.clear();
    Host()->SetThingContainerActive(false);
    EXPECT_FALSE(registry->root->activeSelf());
    ASSERT_TRUE(ChangeMap(6));
    // Just the first four calls are compared; whatever the change logs after its clears is left
    // open. The iterators need at least four entries.
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
                ElementsAre("clear characters", "clear bullets", "clear effect logic", "drop cached effects"));
}

TEST_F(HostThings, TheEditorPreviewPlacesTheOwnFighterAndTheTargetsThatHaveATemplate) {
    MainCityModule::isEditorMode = true;
    Lua("ChangeMap(1)");
    // Waits for the loading screen to close, because editor mode sends no notice that the map was
    // entered.
    ASSERT_TRUE(PumpUntil([&] { return Count("HIDE_LOADING_UI") == 1; })) << LastError();
    SceneLogicLinks::createFightInfo = [](int tempId, int id, Vector3, float angle, int camp) {
        auto info = Make<ValueMap>();
        // Packs the arguments into one number that the log can show: role 1 with template 3 in
        // camp 1 gives 1000 + 30 + 1 = 1031, and target 2 with template 4 in camp 2 gives 2042.
        info->Set("id", Value(id * 1000 + tempId * 10 + camp));
        info->Set("angle", Value(angle));
        return Value(info.Get());
    };
    auto* logic = dynamic_cast<EditorSceneLogic*>(Host()->sceneLogic.Get());
    ASSERT_TRUE(logic);
    calls.clear();
    // The own fighter comes first, then the targets; {0, 5} has no role and {3, 0} has no
    // template.
    RolesInfo roles{{1, 3, {}}, {{2, 4, {}}, {0, 5, {}}, {3, 0, {}}}};
    logic->ShowSceneRole(roles);
    // The map's things go first; targets without a role or a template are skipped.
    EXPECT_THAT(calls, ElementsAre("clear characters", "clear bullets", "clear effect logic", "create 1031",
                                   "create 2042"));
    calls.clear();
    // Without an own role nothing is created, yet the clears still run.
    logic->ShowSceneRole(RolesInfo{});
    EXPECT_THAT(calls, ElementsAre("clear characters", "clear bullets", "clear effect logic"));
    // The link is static and would otherwise stay in place for the tests that follow.
    SceneLogicLinks::createFightInfo = nullptr;
}

}  // namespace
}  // namespace mavo::testing
