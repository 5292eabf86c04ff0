#include "ui/top_up_center.h"

#include "core/notice_const.h"

namespace mavo {

void TopUpCenter::Init(SceneObject* root) {
    WindowCenter::Init(root);
    RegisterIgnoreHide();
}

void TopUpCenter::RegisterIgnoreHide() {
    dicIgnoreHide.insert(ModuleName::SystemTip);
    dicIgnoreHide.insert(ModuleName::SystemGotTip);
}

void TopUpCenter::HideSomeTopWindow() {
    // Tips stay visible; hiding the other top windows is not decided, so nothing is hidden.
    if (!winDic) return;
    for (const auto& [id, window] : winDic->Entries()) (void)dicIgnoreHide.contains(id);
}

void TopUpCenter::Reset() {
    pRoot = {};
    winDic.reset();
    maxId = 0;
    commonBundleKey = "ui/common.mavo3d";
    windowBaseDepth = 4400;
    windowOffsetDepth = 50;
    autoDepth = true;
    helpList2.clear();
    dicIgnoreHide.clear();
}

}  // namespace mavo
