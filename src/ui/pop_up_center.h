#pragma once
// `PopUpCenter`: the pop-up windows in the layer "UIPopupView": window i takes depth
// 4000 + 100 × i + 1 and its mask 4000 + 100 × i; of all masks only the top-most shows.
// It also bridges the scripts' confirmation dialog.

#include <functional>
#include <string>

#include "core/ui_window.h"
#include "platform/runtime/callback.h"
#include "ui/window_center.h"

namespace mavo {

class PopUpCenter : public WindowCenter<PopUpCenter, UIWindow> {
public:
    static inline Handle<SceneObject> pRoot;
    static inline std::optional<WindowRegistry<UIWindow>> winDic;
    static inline uint32_t maxId = 0;
    static inline std::string commonBundleKey = "ui/common.mavo3d";
    static inline int32_t windowBaseDepth = 4000;
    static inline int32_t windowOffsetDepth = 100;
    static inline bool autoDepth = true;
    static inline std::vector<std::string> helpList2;
    static constexpr const char* idPrefix = "Win_";

    static inline LuaFunctionRef s_funcShowUIConfirmTip;
    // Callbacks rather than plain functions, so that the scripts can set them as well.
    static inline Callback<void(bool)> tipFnOk;
    static inline Callback<void()> tipFnCancel;

    static void AddPopUp(UIWindow& window, bool isModel, const Value& showData) {
        Add(window, isModel, showData);
    }
    static void AddPopUp2(UIWindow& window, bool isModel, const Value& showData) {
        Add(window, isModel, showData);
    }
    static void RemovePopUp(std::string_view id) { Remove(id); }
    static void DepthTopForWindow(UIWindow& window) { DepthTop(window); }
    static void UpdateDepth();
    static void SetTopMaskWindowActive(bool flag);

    static void ShowTipComfirmUI(int type, const std::string& title, const std::string& text, int costTypeID,
                                 const std::string& checkStr, std::function<void(bool)> fnOk,
                                 std::function<void()> fnCancel);
    static void TipConfirmUIOkFunc(bool flag);
    static void TipConfirmUICancelFunc();

    /// Every static back to its state before `Init` (tests).
    static void Reset();
};

}  // namespace mavo
