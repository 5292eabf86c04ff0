// The toolkit as scripts see it: widgets are global classes, event lists take functions,
// and the extension operations are methods of the classes they extend.

#include "platform/engine/engine_types.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_toggle.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

// Gives each test a fresh script state with the toolkit bound, and collects what is logged at
// error level so that a failed script call can be explained by its message.
class LuaTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // A static local is initialised once per process, so the types are registered one time
        // although SetUp runs for each test; each new state then binds from those registrations.
        static bool registered = [] {
            Types types;
            RegisterScriptTypes(types);
            RegisterEngineTypes(types);
            RegisterToolkitTypes(types);
            return true;
        }();
        (void)registered;
        // The sink goes in before the state exists, so errors logged while binding are kept as
        // well.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
        state = std::make_unique<LuaState>();
        state->BindTypes();
    }
    void TearDown() override {
        // The state is destroyed while the sink and the scene still stand. The sink captures this
        // fixture, so it has to be removed before the fixture dies.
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

    // This only defines setUp; its body and its asserts run when Call passes the two widgets in.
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
    )lua",
                                "setup"));
    ASSERT_TRUE(state->GetFunction("setUp").Call(&toggle, &label)) << (errors.empty() ? "" : errors.back());
    // The handlers are already attached when the toggle starts, so its first change is counted.
    Frames();
    EXPECT_EQ(toggle.index, 3);
    // The global allow is not set yet and reads as nil in Lua, so the onChecked handler refuses
    // the click and onChange does not fire.
    toggle.OnClick();
    EXPECT_FALSE(toggle.value()) << "the script said no";
    // The handler reads the global at each click, so setting it now is enough without attaching a
    // new handler.
    ASSERT_TRUE(state->DoString("allow = true"));
    toggle.OnClick();
    EXPECT_TRUE(toggle.value());
    // One change from the set-up at start, one from the accepted click.
    ASSERT_TRUE(state->DoString("assert(changes == 2, 'changes ' .. changes)"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LuaTest, ScriptsBuildAScreenByTypeName) {
    auto font = UIDynamicFont::Open(kFontPath);
    ASSERT_TRUE(state->DoString(R"lua(
        function build(font)
            local root = Engine.SceneObject("lua panel")
            local panel = root:AddComponent(TypeOf(UIPanel))
            panel.clipping = UIDrawCall.Clipping.SoftClip
            local child = Engine.SceneObject("text")
            child.transform:SetParent(root.transform, false)
            local label = child:AddComponent(TypeOf(UILabel))
            label.font = font
            label.overflowMethod = UILabel.Overflow.ResizeFreely
            label.text = "你好 hello"
            label.depth = 4
            assert(label.width > 60, "width " .. label.width)
            return panel
        end
        function check(panel)
            assert(UIPanel.GetDrawCallsRenderQ(panel) == 1)
            assert(panel.hasClipping)
        end
    )lua",
                                "build"));
    ASSERT_TRUE(state->GetFunction("build").Call(font.Get())) << (errors.empty() ? "" : errors.back());
    Frames();
    // The panel the script returned is not kept here, so it is looked up in the global list, where
    // it must be the sole entry.
    ASSERT_EQ(UIPanel::list().size(), 1u);
    UIPanel* panel = UIPanel::list().front();
    // One label makes one batch, and that batch draws from the font's texture.
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    EXPECT_EQ(panel->drawCalls()[0]->mainTexture.Get(), font->texture());
    ASSERT_TRUE(state->GetFunction("check").Call(panel)) << (errors.empty() ? "" : errors.back());
}

}  // namespace
}  // namespace mavo::testing
