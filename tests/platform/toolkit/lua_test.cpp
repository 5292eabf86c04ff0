// The toolkit as scripts see it: widgets are global classes, event lists take functions,
// and the extension operations are methods of the classes they extend.

#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_toggle.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

/// The engine's part of the type tables, as far as these tests need it, when the engine has
/// not registered it itself.
void RegisterEngineBasics(Types& types) {
    auto& registry = TypeRegistry::Instance();
    if (!registry.FindByCppType(typeid(Component))) types.Class<Component>("Engine.Component");
    if (!registry.FindByCppType(typeid(Behaviour))) {
        types.Class<Behaviour, Component>("Engine.Behaviour").Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    }
    if (!registry.FindByCppType(typeid(Transform))) types.Class<Transform, Component>("Engine.Transform");
    if (!registry.FindByCppType(typeid(SceneObject))) types.Class<SceneObject>("Engine.SceneObject");
    if (!registry.FindByCppType(typeid(Vector2))) types.Value<Vector2>("Engine.Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    if (!registry.FindByCppType(typeid(Vector3))) {
        types.Value<Vector3>("Engine.Vector3").Constructor<float, float, float>().Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    }
    if (!registry.FindByCppType(typeid(Vector4))) {
        types.Value<Vector4>("Engine.Vector4").Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
    }
    if (!registry.FindByCppType(typeid(Color))) {
        types.Value<Color>("Engine.Color").Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    }
    if (!registry.FindByCppType(typeid(Quaternion))) types.Value<Quaternion>("Engine.Quaternion");
    if (!registry.FindByCppType(typeid(Rect))) types.Value<Rect>("Engine.Rect");
}

class LuaTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        static bool registered = [] {
            Types types;
            RegisterEngineBasics(types);
            RegisterToolkitTypes(types);
            return true;
        }();
        (void)registered;
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
        state = std::make_unique<LuaState>();
        state->BindTypes();
    }
    void TearDown() override {
        state.reset();
        Log::SetSink(nullptr);
        ToolkitTest::TearDown();
    }
    std::unique_ptr<LuaState> state;
    std::vector<std::string> errors;
};

TEST_F(LuaTest, ScriptsDriveWidgetsAndHearTheirEvents) {
    auto panelObject = SceneObject::Create("panel");
    panelObject->AddComponent<UIPanel>();
    auto& toggleObject = Child(*panelObject, "toggle");
    toggleObject.AddComponent<UIBoxCollider>();
    auto& toggle = toggleObject.AddComponent<UIToggle>();
    auto& label = Child(*panelObject, "label").AddComponent<UILabel>();
    label.SetFont(UIDynamicFont::Open(kFontPath));
    label.SetOverflowMethod(UILabel::Overflow::ResizeFreely);

    ASSERT_TRUE(state->DoString(R"lua(
        function setUp(toggle, label)
            assert(UILabel.Overflow.ResizeFreely == 2)
            label.text = "[url=4]链接[/url] link"
            assert(label.processedText == "[url=4]链接[/url] link")
            assert(label.width > 40, "resized freely at once: " .. label.width)
            local origin = label:GetPositionAtCharacterIndex(-1, true)
            assert(origin.x <= label:GetPositionAtCharacterIndex(99, true).x)
            assert(UIlabelHelper.GetColorByEnum(LabelColor.Color_HongSe).r == 1)
            assert(UIlabelHelper.GetColorByEnum(LabelColor.Color_LvSe).g == 1)
            changes = 0
            EventDelegate.Add(toggle.onChange, function() changes = changes + 1 end)
            EventDelegate.Add(toggle.onChecked, function() UIToggle.current.isClick = allow end)
            toggle.index = 3
        end
    )lua", "setup"));
    ASSERT_TRUE(state->GetFunction("setUp").Call(&toggle, &label)) << (errors.empty() ? "" : errors.back());
    Frames();
    EXPECT_EQ(toggle.index, 3);
    toggle.OnClick();
    EXPECT_FALSE(toggle.value()) << "the script said no";
    ASSERT_TRUE(state->DoString("allow = true"));
    toggle.OnClick();
    EXPECT_TRUE(toggle.value());
    // One change from the set-up at start, one from the accepted click.
    ASSERT_TRUE(state->DoString("assert(changes == 2, 'changes ' .. changes)"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
