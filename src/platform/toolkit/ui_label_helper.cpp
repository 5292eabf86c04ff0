/*
 * Gives a keyed label the game's text when it is created in play mode, and turns colour names into
 * RGBA values.
 */
#include "platform/toolkit/ui_label_helper.h"

#include "platform/engine/application.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

void UIlabelHelper::ForExpandStart(UILabel& label) {
    if (label.mMulLanguage.empty() || !Application::isPlaying()) return;
    // Without the game's lookup the template's text stays.
    if (!getUIText) return;
    label.SetText(getUIText(label.mMulLanguage, label.text()));
}

Color UIlabelHelper::GetColorByEnum(LabelColor color) {
    switch (color) {
        case LabelColor::Color_HongSe:
            return {1, 0, 0, 1};
        case LabelColor::Color_LanSe:
            return {0, 0, 1, 1};
        // Names without a case of their own, Select among them, come out as white.
        default:
            return {1, 1, 1, 1};
    }
}

}  // namespace mavo
