#pragma once
// `ColorUtil`: colour conversions and the palette of named label colours, shared by the
// game's screens. `UIInputOnWeChat` is a marker that view templates may carry.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_label_helper.h"

namespace mavo {

class ColorUtil {
public:
    static const Color Color_def_HeiZongSe;
    static const Color Color_def_QianZongSe;
    static const Color Color_HuiSe;
    static const Color Color_FenSe;
    static const Color Color_HongSe;
    static const Color Color_ChengSe;
    static const Color Color_ZiSe;
    static const Color Color_LanSe;
    static const Color Color_LvSe;
    static const Color Color_ShenHeSe;
    static const Color Color_DanHuangSe;
    static const Color Color_QianHuangSe;
    static const Color Color_QianHeSe;
    static const Color Color_MiBaiSe;
    static const Color Color_LvSe_OutLine;

    /// Bit `b` (modulo 32) of `a`, shifted down arithmetically: bit 31 of a negative number is -1.
    static int32_t bit(int32_t a, int32_t b);
    /// 0xRRGGBB to a colour with the given alpha.
    static Color HexToColor(int32_t hex, float alpha);
    /// A six-bit code to a colour whose channels are one of 63, 126, 189 or 252 (/255).
    static Color IntToColor(int32_t i, float alpha);
    /// The palette colour of a label colour name; `Select` and values outside 1..15 give white.
    static Color GetColorByEnum(LabelColor color);
};

/// Carried by input fields of some view templates; it has no behaviour of its own.
class UIInputOnWeChat final : public Behaviour {};

}  // namespace mavo
