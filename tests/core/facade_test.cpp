// The program's facade, the mediator base of scene components and the start-up command.

#include "core/app_facade.h"
#include "core/behaviour_mediator.h"
#include "core/notice_const.h"
#include "core/start_up_command.h"
#include "core_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

// The tests send notifications through the facade and judge the result by what the receivers write
// down: a command appends to this list, a mediator component to its own list, and start-up steps
// to a list local to their test. Commands are registered by type, so a test holds no command
// object to ask and the record has to live outside it. The fixture empties this list and the
// start-up steps before each test.
std::vector<std::string> executed;

class Counting : public mvc::Command {
public:
    void Execute(const mvc::Notification& n) override { executed.push_back(std::string(n.Name())); }
};

// The name and interests are plain fields so that a test can change them before RegisterMediator
// reads them. Handled notifications are kept as name and body, for example "OPEN:1".
class Window : public BehaviourMediator {
public:
    std::string name = "Window";
    std::optional<std::vector<std::string>> interests = std::vector<std::string>{"OPEN", "CLOSE"};
    std::vector<std::string> seen;

    std::string MediatorName() const override { return name; }
    std::optional<std::vector<std::string>> GetListNotificationInterests() override { return interests; }
    void HandleNotification(const mvc::Notification& n) override { seen.push_back(std::string(n.Name()) + ":" + n.Body().ToString()); }
};

// It has an interest but leaves MediatorName to the base class, so registration does not stop for
// lack of interests and goes on to need the name.
class Nameless : public BehaviourMediator {
public:
    std::optional<std::vector<std::string>> GetListNotificationInterests() override { return std::vector<std::string>{"X"}; }
};

class FacadeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        executed.clear();
        StartUpSteps::Clear();
    }
    // The steps are static and outlive a test, while their callbacks may hold references to that
    // test's locals, so they are dropped here.
    void TearDown() override {
        StartUpSteps::Clear();
        CoreTest::TearDown();
    }
    // Bound when the fixture is constructed, which is before SetUp resets the engine, so it relies
    // on the same facade object surviving that reset.
    AppFacade& facade = *AppFacade::instance();
};

TEST_F(FacadeTest, TheFrameworkFacadeIsTheProgramsOwn) {
    ASSERT_NE(AppFacade::instance(), nullptr);
    EXPECT_EQ(static_cast<mvc::Facade*>(AppFacade::instance()), &mvc::Facade::Instance());
}

TEST_F(FacadeTest, OneCommandServesSeveralNamesUntilRemoved) {
    // An empty list of names is accepted and registers nothing.
    facade.RegisterMultiCommand<Counting>({});
    facade.RegisterMultiCommand<Counting>({"A", "B"});
    // The qualified name calls the framework's own SendNotification, whatever AppFacade declares
    // under that name.
    facade.mvc::Facade::SendNotification("B");
    facade.mvc::Facade::SendNotification("A");
    facade.RemoveMultiCommand({"A", "B"});
    facade.mvc::Facade::SendNotification("A");
    // The entries follow the order of sending, and the send after the removal adds none.
    EXPECT_EQ(executed, (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(facade.HasCommand("B"));
}

TEST_F(FacadeTest, GetProxyGivesTheTypeOrNullAndRefusesAnother) {
    class Other : public mvc::Proxy {
    public:
        Other() : Proxy("store") {}
    };
    facade.RegisterProxy(Make<mvc::Proxy>("plain", Value(5)));
    facade.RegisterProxy(Make<Other>());
    EXPECT_EQ(facade.GetProxy<mvc::Proxy>("plain")->Data().ToInt(), 5);
    EXPECT_EQ(facade.GetProxy<mvc::Proxy>("missing"), nullptr);
    // A missing name gives null, but a stored proxy of another type throws, so a caller can tell
    // the two apart. "plain" was made as the base type and is not an Other.
    EXPECT_THROW(facade.GetProxy<Other>("plain"), InvalidCastError);
    facade.RemoveProxy("plain");
    facade.RemoveProxy("store");
}

TEST_F(FacadeTest, AMediatorComponentTakesItsInterestsAndLeavesWhenDestroyed) {
    Window& window = SceneObject::Create("win")->AddComponent<Window>();
    window.ClearMediator();  // never registered: nothing happens
    window.RegisterMediator();
    ASSERT_TRUE(window.listNoticeName.has_value());
    window.SendNotification("OPEN", Value(1));
    facade.mvc::Facade::SendNotification("CLOSE", Value(2));
    facade.mvc::Facade::SendNotification("OTHER", Value(3));
    // Both ways of sending reach the component, and "OTHER" is left out because it is not among
    // its interests.
    EXPECT_EQ(window.seen, (std::vector<std::string>{"OPEN:1", "CLOSE:2"}));
    // The component is destroyed within this call, so its registration can be checked without
    // running a frame.
    DestroyImmediate(&window);
    EXPECT_FALSE(facade.HasMediator("Window"));
}

TEST_F(FacadeTest, WithoutInterestsAComponentStaysUnregisteredAndClearingLeavesOthersAlone) {
    Window& registered = SceneObject::Create("a")->AddComponent<Window>();
    registered.RegisterMediator();
    Window& empty = SceneObject::Create("b")->AddComponent<Window>();
    // An empty list and no list at all are treated alike: neither registers the component.
    empty.interests = std::vector<std::string>{};
    empty.RegisterMediator();
    Window& none = SceneObject::Create("c")->AddComponent<Window>();
    none.interests = std::nullopt;
    none.RegisterMediator();
    EXPECT_FALSE(empty.listNoticeName.has_value());
    // All three components answer to the name "Window". Clearing must depend on whether this
    // component was registered, since removal by name alone would take out the first one.
    empty.ClearMediator();
    none.Dispose();
    EXPECT_TRUE(none.isDispose);
    EXPECT_TRUE(facade.HasMediator("Window")) << "the other component of that name is still registered";
    registered.Dispose();
    EXPECT_FALSE(facade.HasMediator("Window"));
}

TEST_F(FacadeTest, AMediatorWithoutANameFailsToRegister) {
    Nameless& nameless = SceneObject::Create("n")->AddComponent<Nameless>();
    try {
        nameless.RegisterMediator();
        FAIL() << "registered without a name";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Mediator Method is not implemented");
    }
}

TEST_F(FacadeTest, StartUpRunsItsStepsInOrderOnceAndHandsOverToTheScripts) {
    std::vector<std::string> order;
    // The name is captured by value because the parameter ends with the call, while order is
    // captured by reference so that all steps share one list.
    auto step = [&](const char* name) { return StartUpStep{name, [&order, name] { order.push_back(name); }}; };
    StartUpSteps::load = {step("keep common bundles"), step("keep bundles")};
    StartUpSteps::modules = {step("module groups"),
                             StartUpStep{"broken group", [] { throw std::runtime_error("no table"); }}};
    StartUpSteps::managers = {step("hdr"), step("quality"), step("sound"), step("atlases")};
    // The log keeps a running total, so only the difference belongs to this test.
    const int errorsBefore = Log::Count(LogLevel::Error);

    facade.RegisterCommand<StartUpCommand>(NoticeConst::START_UP);
    facade.SendNotification(NoticeConst::START_UP);
    // The groups run as load, modules, managers. The throwing step is passed over and the managers
    // after it still run.
    EXPECT_EQ(order, (std::vector<std::string>{"keep common bundles", "keep bundles", "module groups", "hdr", "quality",
                                               "sound", "atlases"}));
    EXPECT_EQ(Log::Count(LogLevel::Error) - errorsBefore, 1) << "the failed step is logged";
    EXPECT_EQ(toScripts, (std::vector<std::string>{"START_UP"}));

    facade.SendNotification(NoticeConst::START_UP);
    // Two load steps, one working module step and four managers make 7. The command is gone after
    // its first run, so the second notification adds none.
    EXPECT_EQ(order.size(), 7u) << "a later START_UP reaches no command";
    EXPECT_FALSE(facade.HasCommand(NoticeConst::START_UP));
}

}  // namespace
}  // namespace mavo::testing
