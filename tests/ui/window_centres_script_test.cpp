// The window centres as the scripts read them on the started game: the roots start-up gave
// them, the registry as a copy, the one-shot answers of the confirmation dialog, and the depth
// band as windows close and open within one frame.

#include <fmt/format.h>

#include "widget_game.h"

namespace mavo::testing {
namespace {

using WindowCentres = WidgetGame;

TEST_F(WindowCentres, TheScriptsReadTheRootsTheRegistryAndTheIgnoreSet) {
    Run(R"(
        expectEq("UIPopupView", PopUpCenter.pRoot.name)
        expectEq("UITopView", TopUpCenter.pRoot.name)
        local ignored = {}
        for i = 0, TopUpCenter.dicIgnoreHide.Count - 1 do ignored[#ignored + 1] = TopUpCenter.dicIgnoreHide[i] end
        table.sort(ignored)
        expectEq("SystemGotTip,SystemTip", table.concat(ignored, ","))

        local window = Engine.SceneObject("Probe"):AddComponent(TypeOf(UIWindow))
        PopUpCenter.AddPopUp(window, false, nil)
        local id = window.winId
        expectEq(window, PopUpCenter.winDic[id])
        PopUpCenter.winDic[id] = nil
        expectEq(true, PopUpCenter.ContainsWin(id), "the scripts hold a copy, not the registry")
        PopUpCenter.RemovePopUp(id)
        expectEq(nil, PopUpCenter.winDic[id])
        expectEq(0, PopUpCenter.helpList2.Count)
    )");
}

TEST_F(WindowCentres, AScriptAnswerToTheConfirmationFiresOnce) {
    Run(R"(
        local answers = {}
        PopUpCenter.tipFnOk = function(flag) answers[#answers + 1] = tostring(flag) end
        PopUpCenter.tipFnCancel = function() answers[#answers + 1] = "cancel" end
        PopUpCenter.TipConfirmUIOkFunc(false)
        PopUpCenter.TipConfirmUIOkFunc(true)
        PopUpCenter.TipConfirmUICancelFunc()
        PopUpCenter.TipConfirmUICancelFunc()
        expectEq("false,cancel", table.concat(answers, ","))
    )");
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// The started game as it ships (no stand-ins): windows the scripts make and open themselves.
class WindowCentresInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia()});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        game->Lua(kLuaChecks);
        game->Lua(R"(
            function MakeWindow(name, kind)
                local object = Engine.SceneObject(name)
                local window = object:AddComponent(TypeOf(kind))
                window.winPanel = object:AddComponent(TypeOf(UIPanel))
                return window
            end
            function MaskDepth(window) return window.winMask:GetComponent(TypeOf(UIPanel)).depth end
        )");
    }
    std::unique_ptr<Harness> game;
};

// A closed window is destroyed at the end of the frame but leaves the numbering at once: a
// scene switch closes every window and opens its own within one frame.
TEST_F(WindowCentresInTheGame, AClosedWindowLeavesTheDepthBandWithinTheSameFrame) {
    struct Case {
        const char* kind;
        const char* center;
        const char* add;
        const char* remove;
        int base, step;
    };
    for (const Case& c : {Case{"UIWindow", "PopUpCenter", "AddPopUp", "RemovePopUp", 4000, 100},
                          Case{"UITopWindow", "TopUpCenter", "AddTopUp", "RemoveTopUp", 4400, 50}}) {
        SCOPED_TRACE(c.center);
        game->Lua(fmt::format(R"(
            local Center, Kind, base, step = {0}, {1}, {2}, {3}
            local a, b, c = MakeWindow("A", Kind), MakeWindow("B", Kind), MakeWindow("C", Kind)
            Center.{4}(a, false) Center.{4}(b, true) Center.{4}(c, false)
            Center.{5}(a.winId)
            expectEq(base + 1, b.depth, "the first left after a close")
            expectEq(base, MaskDepth(b), "its mask")
            expectEq(base + step + 1, c.depth, "the second left after a close")
            Center.CloseAllWindowWithout(nil)
            local d = MakeWindow("D", Kind)
            Center.{4}(d, true)
            expectEq(base + 1, d.depth, "the window opened after closing all")
            expectEq(base, MaskDepth(d), "its mask")
            expectEq(true, d.winMask.activeSelf, "its mask shows")
            Center.CloseAllWindowWithout(nil)
        )",
                              c.center, c.kind, c.base, c.step, c.add, c.remove));
        game->Frames(2);
    }
}

}  // namespace
}  // namespace mavo::testing
