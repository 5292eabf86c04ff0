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
    // Tips would stay visible; what hiding the other top windows should do is not decided,
    // so the walk finds them and leaves every window as it is.
    if (!winDic) return;
    std::vector<std::string> hideable;
    for (const auto& [id, window] : winDic->Entries())
        if (!dicIgnoreHide.contains(id)) hideable.push_back(id);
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
