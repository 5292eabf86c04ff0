/*
 * Binds a small set of C++ classes to Lua, then gives each test a fresh LuaState to run scripts
 * against. The constructor registers the types, routes error logs into `errors`, binds the types,
 * opens the libraries and defines global Lua helpers; Run then turns a Lua error into a test
 * failure. The type registrations, the routine runner and Badge::instance outlive a single test,
 * so the destructor clears the last two and leaves the registrations in place.
 */
#include "script_fixture.h"

#include <fmt/format.h>

namespace mavo::test {

std::string Vec3::ToString() const {
    return fmt::format("({}, {}, {})", x, y, z);
}

void RegisterTestTypes() {
    // The static initializer runs once per process. Every fixture constructor calls this function,
    // and the later calls find the types already registered.
    static bool done = [] {
        Types types;
        types.Class<Widget>("Test.Widget")
            .Constructor<>()
            .Field("name", &Widget::name)
            .Field("hits", &Widget::hits)
            .Method("Hit", &Widget::Hit)
            .Method("Kind", &Widget::Kind)
            .Method("Destroy", &Widget::Destroy);
        types.Value<Vec3>("Test.Vec3")
            .Constructor<>()
            .Constructor<float, float, float>()
            .Field("x", &Vec3::x)
            .Field("y", &Vec3::y)
            .Field("z", &Vec3::z)
            .Method("Dot", &Vec3::Dot)
            .Method("Scale", &Vec3::Scale);
        types.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Dizzy", Mood::Dizzy}, {"Angry", Mood::Angry}});
        // Bound before its class, so the class table takes it over.
        types.Delegate<void(int)>("Test.Badge.Changed");
        // Each cast on Add picks one overload, since &Badge::Add alone is ambiguous. Load's two
        // defaults fill its last arguments, so Load("a") gives "a/0/async". Writing doubled uses
        // integer division: 7 stores 3 through SetCount, which fires onChange(3), and doubled then
        // reads 6.
        types.Class<Badge, Widget>("Test.Badge")
            .Constructor<>()
            .Constructor<std::string>()
            .Field("label", &Badge::label)
            .Field("mood", &Badge::mood)
            .Field("offset", &Badge::offset)
            .Field("target", &Badge::target)
            .Field("owned", &Badge::owned)
            .Field("onChange", &Badge::onChange)
            .Field("numbers", &Badge::numbers)
            .Field("scores", &Badge::scores)
            .Field("bag", &Badge::bag)
            .Property("count", &Badge::GetCount, &Badge::SetCount)
            .Property("readOnlyCount", &Badge::GetCount)
            .Property("doubled", +[](const Badge& self) { return self.GetCount() * 2; },
                      +[](Badge& self, int value) { self.SetCount(value / 2); })
            .Method("SetCount", &Badge::SetCount)
            .Method("Add", static_cast<std::string (Badge::*)(int)>(&Badge::Add))
            .Method("Add", static_cast<std::string (Badge::*)(const std::string&)>(&Badge::Add))
            .Method("Add", static_cast<std::string (Badge::*)(int, int)>(&Badge::Add))
            .Method("Load", &Badge::Load, {Value(0), Value(true)})
            .Method("TryGet", &Badge::TryGet)
            .Method("Take", &Badge::Take)
            .Method("Reverse", &Badge::Reverse)
            .Method("Twice", &Badge::Twice)
            .Method("EchoId", &Badge::EchoId)
            .Method("Fail", &Badge::Fail)
            .Method("DestroyAndSweep", &Badge::DestroyAndSweep)
            .Method("CallBack", &Badge::CallBack)
            .Static("Find", &Badge::Find)
            .StaticField("instance", &Badge::instance)
            .StaticField("limit", &Badge::limit)
            .StaticField("onAny", &Badge::onAny)
            .Static("FireAny", &Badge::FireAny)
            .StaticProperty(
                "created", +[] { return Badge::created; });
        types.Extend<Widget>().Method(
            "Shout", +[](Widget& self, const std::string& text) { return self.name + ": " + text; });
        types.Lazy<LazyThing, Widget>("Test.LazyThing").Constructor<>().Method("Answer", &LazyThing::Answer);
        types.Statics("Test.Factory")
            .Static("MakeSecret", &Factory::MakeSecret)
            .Static("MakeOpaque", &Factory::MakeOpaque)
            .Static("Next", &Factory::Next);
        return true;
    }();
    (void)done;
}

ScriptTest::ScriptTest() {
    RegisterTestTypes();
    // Set before the state exists, so errors logged while binding types or opening libraries are
    // kept too. The sink captures `this`, so it must be removed before the fixture is gone.
    Log::SetSink([this](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Error) errors.push_back(text);
    });
    state = std::make_unique<LuaState>();
    state->BindTypes();
    state->OpenLibraries();
    // Level 2 in error() blames the helper's caller, and the `true` passed to find matches the
    // text literally, not as a Lua pattern.
    Run(R"lua(
        -- The error text of a failing call; fails when the call succeeds.
        function errorOf(f, ...)
            local ok, err = pcall(f, ...)
            if ok then error("expected an error", 2) end
            return tostring(err)
        end
        function expectError(text, f, ...)
            local err = errorOf(f, ...)
            if not err:find(text, 1, true) then error("expected an error with '" .. text .. "', got: " .. err, 2) end
        end
        function expectEq(expected, actual, what)
            if expected ~= actual then
                error((what or "value") .. ": expected " .. tostring(expected) .. ", got " .. tostring(actual), 2)
            end
        end
    )lua");
}

ScriptTest::~ScriptTest() {
    // The state closes while the sink still has a live `errors` to write to; routines and the
    // badge a test left behind are dropped before the next test.
    state.reset();
    RoutineRunner::Instance().Reset();
    Badge::instance.Reset();
    Log::SetSink(nullptr);
}

// ADD_FAILURE is non-fatal, so the C++ test body goes on after a broken script.
void ScriptTest::Run(const std::string& code) {
    try {
        state->DoStringOrThrow(code, "test");
    } catch (const LuaError& e) {
        ADD_FAILURE() << e.what();
    }
}

}  // namespace mavo::test
