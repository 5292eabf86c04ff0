/*
 * Toggles the top mask, runs the confirmation dialog and resets the shared static state.
 * ShowTipComfirmUI stores both callbacks before it calls the script function, and the two
 * TipConfirmUI functions later run the matching one.
 */
#include "ui/pop_up_center.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_state.h"

namespace mavo {

void PopUpCenter::SetTopMaskWindowActive(bool flag) {
    SceneObject* root = pRoot.Get();
    if (!root) return;
    // Goes from the last child back and stops at the first window with a mask, so lower masks stay
    // as they are.
    for (int c = root->transform().childCount() - 1; c >= 0; --c) {
        UIWindow* window = WindowAt(*root, c);
        if (window && window->winMask) {
            window->winMask->SetActive(flag);
            return;
        }
    }
}

void PopUpCenter::ShowTipComfirmUI(int type, const std::string& title, const std::string& text,
                                   int costTypeID, const std::string& checkStr,
                                   std::function<void(bool)> fnOk, std::function<void()> fnCancel) {
    // Looks the function up again only when the kept reference is null or no longer alive.
    if (s_funcShowUIConfirmTip.IsNull() || !s_funcShowUIConfirmTip.IsAlive()) {
        LuaState* state = LuaState::Main();
        s_funcShowUIConfirmTip = state ? state->GetFunction("LuaPort_ShowTipConfirmUI") : LuaFunctionRef();
    }
    // Only the latest pair is kept; each fires at most once.
    tipFnOk = fnOk ? Callback<void(bool)>(std::move(fnOk)) : nullptr;
    tipFnCancel = fnCancel ? Callback<void()>(std::move(fnCancel)) : nullptr;
    s_funcShowUIConfirmTip.Call(type, title, text, costTypeID, checkStr);
}

void PopUpCenter::TipConfirmUIOkFunc(bool flag) {
    if (!tipFnOk) return;
    // Emptied before the call, so a handler that opens another dialog does not lose the callback
    // it has just stored.
    auto fn = std::move(tipFnOk);
    tipFnOk = nullptr;
    fn(flag);
}

void PopUpCenter::TipConfirmUICancelFunc() {
    if (!tipFnCancel) return;
    auto fn = std::move(tipFnCancel);
    tipFnCancel = nullptr;
    fn();
}

void PopUpCenter::Reset() {
    pRoot = {};
    winDic.reset();
    maxId = 0;
    commonBundleKey = "ui/common.mavo3d";
    windowBaseDepth = 4000;
    windowOffsetDepth = 100;
    autoDepth = true;
    helpList2.clear();
    s_funcShowUIConfirmTip = {};
    tipFnOk = nullptr;
    tipFnCancel = nullptr;
}

}  // namespace mavo
