#pragma once
// Label text lookup: a label whose template carries a UI-text key takes the game's text for
// that key when it is created. The game installs the lookup once its scripts run; until
// then keyed labels keep their template text. Also the colour names of the UI style guide.

#include <functional>
#include <string>

#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UILabel;

enum class LabelColor : int32_t {
    Select = 0,
    Color_def_HeiZongSe = 1,
    Color_def_QianZongSe = 2,
    Color_HuiSe = 3,
    Color_FenSe = 4,
    Color_HongSe = 5,
    Color_ChengSe = 6,
    Color_ZiSe = 7,
    Color_LanSe = 8,
    Color_LvSe = 9,
    Color_ShenHeSe = 10,
    Color_DanHuangSe = 11,
    Color_QianHuangSe = 12,
    Color_QianHeSe = 13,
    Color_MiBaiSe = 14,
    Color_LvSe_OutLine = 15,
};

class UIlabelHelper {
public:
    /// The game's UI text for a key, given the current text as the fallback; empty when the
    /// game has no text for the key. Empty until the game installs it.
    static inline Link<std::string(const std::string& key, const std::string& current)> getUIText{
        "UIlabelHelper::getUIText"};

    /// At a label's creation: replaces a keyed label's text by the game's text.
    static void ForExpandStart(UILabel& label);
    static Color GetColorByEnum(LabelColor color);
};

}  // namespace mavo
