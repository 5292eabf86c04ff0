// The helpers view templates put on panels and toggles: short scroll content pinned to the top
// left, panel depths moved together, fresh radio groups for copies, clicks bound elsewhere,
// and the toolbox's component look-ups the scripts call with a type.

#include "controls_fixture.h"

namespace mavo::testing {
namespace {

// Builds small view trees in Lua chunks, calls the helpers as scripts would, and compares the
// outcome with numbers worked out by hand. Four of the tests finish inside their chunk, where
// expectEq and expectError do the checking. The click test needs a frame and an event from
// outside, so it leaves its count in a Lua global and reads it back from C++.
TEST_F(ControlsGame, ShortContentSticksToTheTopLeftOfTheClip) {
    // The box is 100 by 50 about the origin and the clip 300 by 200, so the view moves by -150 -
    // (-50) = -100 across and 100 - 25 = 75 up. The second call returns false because the first
    // already brought the corners together.
    Run(R"(
        local view = Child(nil, "Scroll")
        local panel = view:AddComponent(TypeOf(UIPanel))
        panel.clipping = UIDrawCall.Clipping.SoftClip
        panel.baseClipRegion = Engine.Vector4(0, 0, 300, 200)
        scroll = view:AddComponent(TypeOf(UIScrollViewAdv))
        scroll.movement = UIScrollView.Movement.Unrestricted
        content = Box(view, "Item", 100, 50, 0, 0)
        expectEq(true, scroll:RestrictWithinBounds(true, true, true))
        local p = view.transform.localPosition
        -- The content's top left (-50, 25) now meets the clip's top left (-150, 100).
        expectEq(-100, p.x)
        expectEq(75, p.y)
        expectEq(false, scroll:RestrictWithinBounds(true, true, true), "nothing more to move")
    )");
}

// The shift is 100 - 3 = 97 for the whole subtree, so the inner panel goes from 7 to 104 and still
// lies 4 above the outer one.
TEST_F(ControlsGame, PanelsOfASubtreeMoveToANewDepthKeepingTheirOffsets) {
    Run(R"(
        local view = Child(nil, "Deep")
        local a = view:AddComponent(TypeOf(UIPanel))
        a.depth = 3
        local b = Child(view, "Inner"):AddComponent(TypeOf(UIPanel))
        b.depth = 7
        local helper = view:AddComponent(TypeOf(UIPanelDepthAllChild))
        helper.depth = 100
        helper:UpdateDepth()
        expectEq(100, a.depth)
        expectEq(104, b.depth)
    )");
}

// Toggles with the same non-zero group exclude one another, so two copies that both kept group 3
// would switch each other off. GetChild counts from 0 while the Lua result counts from 1, so a[3]
// is the "Loose" toggle.
TEST_F(ControlsGame, CopiesOfOneViewGetRadioGroupsOfTheirOwn) {
    Run(R"(
        template = Child(templates, "Radios")
        for i = 1, 2 do Child(template, "R" .. i):AddComponent(TypeOf(UIToggle)).group = 3 end
        Child(template, "Loose"):AddComponent(TypeOf(UIToggle)).group = 0
        template:AddComponent(TypeOf(UIToggleIDHelp))
        local function groups(view)
            local t = {}
            for i = 0, 2 do t[#t + 1] = view.transform:GetChild(i).sceneObject:GetComponent("UIToggle").group end
            return t
        end
        local a = groups(Engine.Instantiate(template))
        local b = groups(Engine.Instantiate(template))
        expectEq(true, a[1] > 20000 and a[1] == a[2], "one old group, one new number")
        expectEq(0, a[3], "toggles without a group keep none")
        expectEq(true, b[1] ~= a[1] and b[1] == b[2])
    )");
}

TEST_F(ControlsGame, ABinderHearsClicksOnItsListedObjects) {
    Run(R"(
        -- As a view template carries it: the binder's list is filled before it wakes.
        local template = Child(templates, "Binder")
        local far = Child(template, "FarButton")
        far:AddComponent(TypeOf(UIBoxCollider))
        template:AddComponent(TypeOf(UIBoxCollider))
        template:AddComponent(TypeOf(UIButtonClickCD))
        template:AddComponent(TypeOf(UIEventBinder)).clickList:Add(far)
        local view = Engine.Instantiate(template)
        clicks = 0
        view:GetComponent("UIButtonClickCD").onClick:Add(function() clicks = clicks + 1 end)
    )");
    Frames(1);
    // The click goes to the far object, which has no UIButtonClickCD; the count can only rise if
    // the binder passes it on to its own object.
    Notify("FarButton", "OnClick");
    EXPECT_EQ(Text("clicks"), "1");
}

// From "Leaf" the search has to pass the nearer panel on "Middle" to reach the one on "Outer".
// With no match it gives nil, while a nil type passed to GetOrCreateComponent is an error.
TEST_F(ControlsGame, TheToolboxFindsTheTopMostComponentAndAddsOneOnlyWhenMissing) {
    Run(R"(
        local outer = Child(nil, "Outer")
        local top = outer:AddComponent(TypeOf(UIPanel))
        local middle = Child(outer, "Middle")
        local inner = middle:AddComponent(TypeOf(UIPanel))
        local leaf = Child(middle, "Leaf")
        expectEq(top, UITools.FindRoot(leaf.transform, TypeOf(UIPanel)), "the top-most, not the nearest")
        expectEq(nil, UITools.FindRoot(leaf.transform, TypeOf(UISprite)))
        expectEq(inner, UITools.GetOrCreateComponent(middle, TypeOf(UIPanel)), "an existing one is kept")
        local made = UITools.GetOrCreateComponent(leaf, TypeOf(UIPanel))
        expectEq(made, leaf:GetComponent(TypeOf(UIPanel)))
        expectEq(made, UITools.GetOrCreateComponent(leaf, TypeOf(UIPanel)), "made once")
        expectError("component type is nil", function() UITools.GetOrCreateComponent(leaf, nil) end)
    )");
}

}  // namespace
}  // namespace mavo::testing
