// The engine seen from Lua: the calls scripts make every day.

#include "engine_fixture.h"
#include "platform/engine/battery.h"
#include "platform/engine/engine_types.h"
#include "platform/runtime/files.h"
#include "scratch.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::testing {
namespace {

// Gives the tests a component with a reference, a number and a method that are all registered by
// name, so cloning has fields to copy and messages have something to call.
class Pointer : public Behaviour {
public:
    Handle<Transform> target;
    int count = 0;
    // Adds instead of assigning, so the total shows how many messages arrived and with what
    // argument.
    void Ping(int n) { count += n; }
};

// Adds a Lua state to the clean engine. Types are registered once, the state is built anew for
// each test, and globals set by one script cannot reach the next test.
class LuaEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The initializer of a static local runs once per process, so later tests skip the
        // registration. It has to come before BindTypes below, which gives the registered types to
        // the new state.
        static bool registered = [] {
            Types types;
            RegisterScriptTypes(types);
            RegisterEngineTypes(types);
            types.Class<Pointer, Behaviour>("Pointer").Field("target", &Pointer::target).Field("count", &Pointer::count).Method("Ping", &Pointer::Ping);
            return true;
        }();
        (void)registered;
        state = std::make_unique<LuaState>();
        state->BindTypes();
        // The sink captures this fixture, so it must be removed before the fixture goes away;
        // TearDown does that first.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The order matters: the sink goes first because it points into this object, then the
        // engine is reset while the Lua state still exists, and the state is released last.
        Log::SetSink(nullptr);
        EngineTest::TearDown();
        state.reset();
    }
    // A failed assert in a script becomes a C++ exception, which fails the test unless it is
    // caught.
    void Run(const std::string& code) { state->DoStringOrThrow(code, "test"); }
    // Evaluates an expression by storing it in a global and reading that back as a number.
    // Conditions therefore have to be turned into numbers, as with "and 1 or 0" in the battery
    // test.
    double Number(const std::string& expression) {
        Run("__result = " + expression);
        return state->GetTable("_G").Get<double>("__result");
    }

    std::unique_ptr<LuaState> state;
    std::vector<std::string> errors;
};

TEST_F(LuaEngineTest, ObjectsTransformsAndMaths) {
    // The child's world x is 10 + 1 = 11, and the vector sum is (1+2, 2+2, 3+2) = (3, 4, 5), which
    // also shows that the product binds before the sum. The layer set by the script is then read
    // from C++.
    Run(R"(
        local root = Engine.SceneObject("root")
        local child = Engine.SceneObject("child")
        child.transform:SetParent(root.transform)
        root.transform.position = Engine.Vector3(10, 0, 0)
        child.transform.localPosition = Engine.Vector3(1, 2, 3)
        root.layer = 5
        assert(child.transform.position.x == 11, "world position follows the parent")
        assert(Engine.SceneObject.Find("root/child") == child, "one userdata per object")
        local q = Engine.Quaternion.Euler(0, 90, 0)
        local f = q * Engine.Vector3.forward
        assert(math.abs(f.x - 1) < 1e-5, "yaw 90 faces +x")
        local v = Engine.Vector3(1, 2, 3) + Engine.Vector3(1, 1, 1) * 2
        assert(v.x == 3 and v.y == 4 and v.z == 5)
        assert(tostring(Engine.KeyCode.F2) == "283")
        assert(root.transform.childCount == 1)
    )");
    EXPECT_EQ(SceneObject::Find("root")->layer(), 5);
}

TEST_F(LuaEngineTest, DestroyedObjectsReadAsNullAndRefuseTheirMembers) {
    // The variables obj and message are globals on purpose: C++ reads the message after the chunk
    // has ended.
    Run(R"(
        obj = Engine.SceneObject("doomed")
        Engine.DestroyImmediate(obj)
        assert(IsNull(obj))
        local ok, err = pcall(function() return obj.name end)
        assert(not ok)
        message = tostring(err)
    )");
    std::string message = state->GetTable("_G").Get<std::string>("message");
    EXPECT_NE(message.find("destroyed"), std::string::npos) << message;
}

TEST_F(LuaEngineTest, ComponentsByTypeAndWrongArgumentsNameTheMember) {
    // Each pcall turns the expected failure into a value, and the text has to name the method or
    // the type at fault so that a script author can find it.
    Run(R"(
        local o = Engine.SceneObject("o")
        assert(o:GetComponent("Transform") == o.transform)
        assert(o:GetComponent(TypeOf(Engine.Transform)) == o.transform)
        local ok, err = pcall(function() o:SetActive("yes") end)
        assert(not ok and tostring(err):find("SetActive"), tostring(err))
        ok, err = pcall(function() o:GetComponent("NoSuchThing") end)
        assert(not ok and tostring(err):find("NoSuchThing"), tostring(err))
    )");
}

TEST_F(LuaEngineTest, CloningRemapsReferencesInsideTheCopiedTree) {
    auto root = SceneObject::Create("root");
    auto inner = SceneObject::Create("inner");
    auto outside = SceneObject::Create("outside");
    inner->transform().SetParent(&root->transform());
    auto& p = root->AddComponent<Pointer>();
    p.target = Handle<Transform>(&inner->transform());
    p.count = 7;
    auto& q = inner->AddComponent<Pointer>();
    // Points out of the tree that is about to be cloned, in contrast to p, whose target lies
    // inside it.
    q.target = Handle<Transform>(&outside->transform());

    Ref<SceneObject> copy = Instantiate(*root);
    auto* copied = copy->GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->target.Get(), copy->transform().Find("inner")) << "a reference inside the tree points into the copy";
    EXPECT_EQ(copy->transform().GetChild(0).GetComponent<Pointer>()->target.Get(), &outside->transform())
        << "a reference outside the tree stays";
    EXPECT_EQ(copy->name(), "root(Clone)");

    // Messages by name reach registered methods, with and without their argument.
    Value three(3);
    copy->SendMessage("Ping", std::span<const Value>(&three, 1));
    // Without an argument Ping receives zero, so the copy's count goes 7 + 3 + 0 = 10.
    copy->SendMessage("Ping");
    EXPECT_EQ(copied->count, 10);

    // Upwards: the object and each ancestor, not the children.
    Value one(1);
    // Starts at inner and climbs: q goes from 0 to 1 and p from 7 to 8.
    inner->SendMessageUpwards("Ping", std::span<const Value>(&one, 1));
    EXPECT_EQ(p.count, 8);
    EXPECT_EQ(q.count, 1);
    // Sent from the root it has no one above and must not go down, so q stays at 1.
    root->SendMessageUpwards("Ping", std::span<const Value>(&one, 1));
    EXPECT_EQ(q.count, 1);
}

TEST_F(LuaEngineTest, TimeAndFramesAsScriptsSeeThem) {
    Frames(3);
    // Exactly three, so the reset before the test also sets the frame count back to zero.
    EXPECT_EQ(Number("Engine.Time.frameCount"), 3);
    Run("Engine.Time.timeScale = 0.5");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Run("Engine.Application.targetFrameRate = 60");
    EXPECT_EQ(FrameLoop::Instance().targetFrameRate, 60);
}

TEST_F(LuaEngineTest, TheBatteryReadsAsItsPowerSupplyFolderSaysAndAsAbsentWithoutOne) {
    const std::filesystem::path supplies = ScratchFolder("power_supply");
    // One reading: the text placed in the capacity and status files, then the level and the status
    // name that scripts should see.
    struct Case {
        const char* capacity;
        const char* status;
        double level;
        const char* reads;
    };
    // Percentages become fractions, so 73 reads as 0.73. A value above 100 is capped at 1, and
    // text that is not a number gives -1, the same as having no battery.
    const Case cases[] = {
        {"73", "Discharging", 0.73, "Discharging"}, {"100", "Full", 1, "Full"},
        {"5", "Not charging", 0.05, "NotCharging"}, {"250", "Charging", 1, "Charging"},
        {"junk", "Whatever", -1, "Unknown"},
    };
    // A mains supply listed first is not the battery.
    ASSERT_TRUE(files::Replace(supplies / "AC" / "type", std::string("Mains\n")));
    ASSERT_TRUE(files::Replace(supplies / "AC" / "capacity", std::string("12\n")));
    Battery::SetPowerSupplyFolder(supplies);
    // Only the mains supply exists so far, and its capacity of 12 must not be reported.
    EXPECT_EQ(Number("Engine.Battery.level"), -1);
    EXPECT_EQ(Number("Engine.Battery.status == Engine.BatteryStatus.Unknown and 1 or 0"), 1);
    // The folder is set once and the files are rewritten for each case, so every reading has to
    // reflect the new contents.
    for (const Case& c : cases) {
        ASSERT_TRUE(files::Replace(supplies / "BAT0" / "type", std::string("Battery\n")));
        ASSERT_TRUE(files::Replace(supplies / "BAT0" / "capacity", std::string(c.capacity) + "\n"));
        ASSERT_TRUE(files::Replace(supplies / "BAT0" / "status", std::string(c.status) + "\n"));
        // Both sides are narrowed to float because the comparison is in single precision.
        EXPECT_FLOAT_EQ(static_cast<float>(Number("Engine.Battery.level")), static_cast<float>(c.level)) << c.capacity;
        EXPECT_EQ(Number(std::string("Engine.Battery.status == Engine.BatteryStatus.") + c.reads + " and 1 or 0"), 1)
            << c.status;
    }
    // The folder is a static setting that outlives this test, so the system's own one is put back.
    Battery::SetPowerSupplyFolder("/sys/class/power_supply");
}

}  // namespace
}  // namespace mavo::testing
