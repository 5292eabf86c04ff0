/*
 * Checks how a Facade registers commands, mediators and proxies and how a notification travels
 * through them. Handlers and fixtures write lines to the shared Journal as they are called, and
 * the tests compare those lines, so the order of calls is checked along with their number. Many
 * tests clear the Journal after registering, so that only the sends that follow are compared.
 */
#include <gtest/gtest.h>

#include "mvc_fixtures.h"

namespace mavo::mvc {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneRecorder;
using Lines = std::vector<std::string>;

// The facade is new for each test but the Journal is static, so lines left by an earlier test have
// to be cleared first.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Ref<Facade> facade = Make<Facade>();
};

// A command class: one instance per notification, which it reads in full.
class CountingCommand : public Command {
public:
    // Counting in the constructor shows how many instances the facade made, not how many times
    // Execute ran.
    CountingCommand() { ++made; }
    void Execute(const Notification& n) override {
        Journal().push_back("command#" + std::to_string(made) + ":" + std::string(n.Name()) + "/" +
                            n.Body().ToString() + "/" + std::string(n.Type()));
    }
    // Outlives a single test, so a test that checks it sets it to zero first.
    static inline int made = 0;
};

// The second line ends in "//" because CLOSE is sent without body or type, and both read as empty
// text. NOBODY, and OPEN once removed, make no command, so the count stays at 2.
TEST_F(FacadeTest, MakesAFreshCommandPerNotificationAndSharesOneClassAcrossNames) {
    CountingCommand::made = 0;
    facade->RegisterCommand<CountingCommand>("OPEN");
    facade->RegisterCommand<CountingCommand>("CLOSE");
    facade->SendNotification("OPEN", Value(12.0), "bag");
    facade->SendNotification("CLOSE");
    facade->SendNotification("NOBODY", Value("harmless"));
    EXPECT_EQ(Journal(), (Lines{"command#1:OPEN/12/bag", "command#2:CLOSE//"}));
    EXPECT_TRUE(facade->HasCommand("OPEN"));
    facade->RemoveCommand("OPEN");
    facade->RemoveCommand("OPEN");  // twice: nothing
    facade->SendNotification("OPEN");
    EXPECT_FALSE(facade->HasCommand("OPEN"));
    EXPECT_EQ(CountingCommand::made, 2);
}

// The command registers before the mediator. If the replacement were added at the end instead of
// taking over the old place, "after:GO" would come first.
TEST_F(FacadeTest, ASecondCommandForANameReplacesTheFirstInItsPlace) {
    auto mediator = Make<Recorder>("after", Lines{"GO"});
    facade->RegisterCommand("GO", [](const Notification&) { Journal().push_back("first"); });
    facade->RegisterMediator(mediator);
    facade->RegisterCommand("GO", [](const Notification&) { Journal().push_back("second"); });
    Journal().clear();
    facade->SendNotification("GO");
    EXPECT_EQ(Journal(), (Lines{"second", "after:GO"}));
}

// The start-up command's pattern: it removes its own registration while it runs.
class SelfRemovingCommand : public Command {
public:
    // Keeps a plain reference, so the facade must outlive the command.
    explicit SelfRemovingCommand(Facade& facade) : facade_(facade) {}
    void Execute(const Notification& n) override {
        // Drops the registration while Execute is still on the stack; reading label_ afterwards
        // shows that the running instance was kept alive.
        facade_.RemoveCommand(n.Name());
        Journal().push_back(label_ + " still running");  // its own state is intact
    }

private:
    Facade& facade_;
    std::string label_ = "start-up";
};

TEST_F(FacadeTest, ACommandMayRemoveItselfWhileItRuns) {
    // The closures below are stored in the facade, so they take a plain reference: a Ref held
    // there would make the facade keep itself alive.
    Facade& f = *facade;
    facade->RegisterCommand("START_UP",
                            CommandFactory([&f] { return Ref<Command>(Make<SelfRemovingCommand>(f)); }));
    int simpleRuns = 0;
    facade->RegisterCommand("SIMPLE", [&](const Notification& n) {
        f.RemoveCommand("SIMPLE");  // the handler's own closure must survive this
        ++simpleRuns;
        Journal().push_back("simple saw " + std::to_string(simpleRuns));
    });
    facade->SendNotification("START_UP");
    facade->SendNotification("START_UP");
    facade->SendNotification("SIMPLE");
    facade->SendNotification("SIMPLE");
    // One line from each, though both names were sent twice: the second send finds nothing
    // registered.
    EXPECT_EQ(Journal(), (Lines{"start-up still running", "simple saw 1"}));
}

// HP stands twice in the first mediator's interests but is delivered once. The second "hud" is
// ignored without an error: it gets no registered line and no notifications.
TEST_F(FacadeTest, MediatorsTakeTheirInterestsOnceAndANameRegistersOnce) {
    auto first = Make<Recorder>("hud", Lines{"HP", "MP", "HP"});
    auto second = Make<Recorder>("hud", Lines{"HP"});
    facade->RegisterMediator(first);
    facade->RegisterMediator(second);
    facade->SendNotification("HP");
    facade->SendNotification("MP");
    facade->SendNotification("XP");
    EXPECT_EQ(Journal(), (Lines{"hud:registered", "hud:HP", "hud:MP"}));
    EXPECT_EQ(facade->RetrieveMediator("hud"), first.Get());
    EXPECT_EQ(facade->RetrieveMediator<Recorder>("hud"), first.Get());
    EXPECT_EQ(second->RefCount(), 1);  // the ignored one is not kept

    Journal().clear();
    EXPECT_TRUE(facade->RemoveMediator("hud"));
    EXPECT_FALSE(facade->RemoveMediator("hud"));
    facade->SendNotification("HP");
    EXPECT_EQ(Journal(), (Lines{"hud:removed"}));
    EXPECT_FALSE(facade->HasMediator("hud"));
    // Only the local Ref is left, so removal released the facade's own.
    EXPECT_EQ(first->RefCount(), 1);
}

TEST_F(FacadeTest, DeliversFromASnapshotWhileObserversChange) {
    auto a = Make<Recorder>("a", Lines{"TICK"});
    auto b = Make<Recorder>("b", Lines{"TICK"});
    auto late = Make<Recorder>("late", Lines{"TICK"});
    a->onNotification = [&](const Notification&) {
        // This handler runs again on the second TICK, when "b" is already gone. Registering `late`
        // again then changes nothing, as its name is taken.
        if (facade->HasMediator("b")) facade->RemoveMediator("b");
        facade->RegisterMediator(late);
    };
    facade->RegisterMediator(a);
    facade->RegisterMediator(b);
    Journal().clear();
    facade->SendNotification("TICK");
    // b was removed before its turn, late was added during the send: neither is called.
    EXPECT_EQ(Journal(), (Lines{"a:TICK", "b:removed", "late:registered"}));
    Journal().clear();
    facade->SendNotification("TICK");
    EXPECT_EQ(Journal(), (Lines{"a:TICK", "late:TICK"}));
}

// A nested send runs to its end before the outer one goes on. `inner` therefore sees INNER, sent
// from within outer's handler, before the OUTER that was sent first.
TEST_F(FacadeTest, SendsNestAndAFailureReachesTheSender) {
    auto outer = Make<Recorder>("outer", Lines{"OUTER"});
    auto inner = Make<Recorder>("inner", Lines{"INNER", "OUTER"});
    outer->onNotification = [&](const Notification&) { facade->SendNotification("INNER"); };
    facade->RegisterMediator(outer);
    facade->RegisterMediator(inner);
    Journal().clear();
    facade->SendNotification("OUTER");
    EXPECT_EQ(Journal(), (Lines{"outer:OUTER", "inner:INNER", "inner:OUTER"}));

    facade->RegisterCommand("FAIL", [](const Notification&) { throw ArgumentError("bad body"); });
    // The exception passes through SendNotification to the caller, and the send after it shows
    // that the facade still delivers normally.
    EXPECT_THROW(facade->SendNotification("FAIL"), ArgumentError);
    Journal().clear();
    facade->SendNotification("OUTER");  // still in working order
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(FacadeTest, ADestroyedSceneMediatorIsSkippedAndFreesItsName) {
    auto scene = Make<SceneRecorder>("module");
    facade->RegisterMediator(scene);
    EXPECT_EQ(scene->RefCount(), 1);  // held weakly
    facade->SendNotification("PING");
    // The local Ref still holds the object, so it is the destroyed mark, not freed memory, that
    // makes the facade skip it.
    scene->Destroy();
    facade->SendNotification("PING");
    EXPECT_EQ(facade->RetrieveMediator("module"), nullptr);
    auto next = Make<SceneRecorder>("module");
    facade->RegisterMediator(next);  // not ignored: the first is gone
    facade->SendNotification("PING");
    EXPECT_EQ(Journal(), (Lines{"module:PING", "module:PING"}));
    EXPECT_EQ(facade->RetrieveMediator("module"), next.Get());

    // Leaving as it is destroyed (a component's own clean-up) still tells it.
    Journal().clear();
    // Here the mediator is destroyed while still registered, and RemoveMediator must find it all
    // the same and call OnRemove.
    next->Destroy();
    EXPECT_TRUE(facade->RemoveMediator("module"));
    EXPECT_EQ(Journal(), (Lines{"module:removed"}));
}

// A null reference gives NullReferenceError; an object that is there but unusable, or an empty
// factory or handler, gives ArgumentError.
TEST_F(FacadeTest, RefusesWhatCannotRegister) {
    auto unnamed = Make<Recorder>("", Lines{"X"});
    auto notMediator = Make<Proxy>("data");
    EXPECT_THROW(facade->RegisterMediator(unnamed), ArgumentError);
    // A Proxy compiles here, so being a mediator is checked when the call runs.
    EXPECT_THROW(facade->RegisterMediator(notMediator), ArgumentError);
    EXPECT_THROW(facade->RegisterMediator(Ref<Recorder>()), NullReferenceError);
    EXPECT_THROW(facade->RegisterCommand("X", CommandFactory()), ArgumentError);
    EXPECT_THROW(facade->RegisterCommand("X", CommandHandler()), ArgumentError);
    EXPECT_THROW(facade->RegisterProxy(nullptr), NullReferenceError);
    // The refused registrations left nothing behind, and sending the name does nothing.
    EXPECT_FALSE(facade->HasCommand("X"));
    facade->SendNotification("X");
}

// Writes the data next to the name, so two proxies that share a name can be told apart in the
// Journal.
class RecordingProxy : public Proxy {
public:
    using Proxy::Proxy;
    void OnRegister() override { Journal().push_back(ProxyName() + "=" + Data().ToString() + ":registered"); }
    void OnRemove() override { Journal().push_back(ProxyName() + "=" + Data().ToString() + ":removed"); }
};

// The old proxy hears of its removal before the new one hears that it is registered. Registering
// the same object twice adds no line.
TEST_F(FacadeTest, ProxiesRegisterByNameAndAReplacementIsTold) {
    auto first = Make<RecordingProxy>("bag", Value(1));
    auto second = Make<RecordingProxy>("bag", Value(2));
    facade->RegisterProxy(first);
    facade->RegisterProxy(first);  // the same one again: nothing
    facade->RegisterProxy(second);
    EXPECT_EQ(facade->RetrieveProxy("bag"), second.Get());
    EXPECT_EQ(facade->RetrieveProxy<RecordingProxy>("bag"), second.Get());
    // Present under that name but of another type: the typed lookup gives null instead of
    // throwing.
    EXPECT_EQ(facade->RetrieveProxy<testing::Recorder>("bag"), nullptr);
    EXPECT_EQ(facade->RemoveProxy("bag"), second);
    EXPECT_EQ(facade->RemoveProxy("bag"), nullptr);
    EXPECT_FALSE(facade->HasProxy("bag"));
    EXPECT_EQ(Journal(), (Lines{"bag=1:registered", "bag=1:removed", "bag=2:registered", "bag=2:removed"}));
}

// Works on the process-wide instance, so it does without the fixture and its private facade.
TEST(FacadeInstance, IsTheInstalledFacade) {
    Facade& plain = Facade::Instance();
    EXPECT_EQ(&plain, &Facade::Instance());
    auto own = Make<Facade>();
    Facade::Install(own);
    EXPECT_EQ(&Facade::Instance(), own.Get());
    // Takes the local facade out again, so that later tests do not find it installed.
    Facade::Install(nullptr);
}

}  // namespace
}  // namespace mavo::mvc
