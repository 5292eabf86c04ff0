// The window centres as the scripts read them on the started game: the roots start-up gave
// them, the registry as a copy, and the one-shot answers of the confirmation dialog.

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
