/*
 * Turns packed integers, six-bit codes and label colour names into Color values. The integer
 * conversions compute their channels from bits, while the named colours are constants built by Rgb
 * and picked through an ordered table.
 */
#include "ui/color_util.h"

namespace mavo {
namespace {

// Being constexpr, it lets the palette be constant-initialised, so it is ready before dynamic
// initialisers run.
constexpr Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1);
}

}  // namespace

const Color ColorUtil::Color_def_HeiZongSe = Rgb(81, 54, 54);
const Color ColorUtil::Color_def_QianZongSe = Rgb(163, 95, 14);
const Color ColorUtil::Color_HuiSe = Rgb(148, 148, 148);
const Color ColorUtil::Color_FenSe = Rgb(255, 46, 208);
const Color ColorUtil::Color_HongSe = Rgb(235, 45, 67);
const Color ColorUtil::Color_ChengSe = Rgb(251, 102, 43);
const Color ColorUtil::Color_ZiSe = Rgb(201, 114, 244);
const Color ColorUtil::Color_LanSe = Rgb(108, 200, 240);
const Color ColorUtil::Color_LvSe = Rgb(70, 150, 43);
const Color ColorUtil::Color_ShenHeSe = Rgb(77, 56, 39);
const Color ColorUtil::Color_DanHuangSe = Rgb(242, 227, 184);
const Color ColorUtil::Color_QianHuangSe = Rgb(245, 212, 111);
const Color ColorUtil::Color_QianHeSe = Rgb(251, 231, 191);
const Color ColorUtil::Color_MiBaiSe = Rgb(254, 247, 235);
const Color ColorUtil::Color_LvSe_OutLine = Rgb(40, 207, 40);

int32_t ColorUtil::bit(int32_t a, int32_t b) {
    const int shift = b & 31;
    // The mask of bit 31 is negative, so its arithmetic shift back gives -1.
    const int32_t mask = static_cast<int32_t>(static_cast<uint32_t>(1) << shift);
    return (a & mask) >> shift;
}

Color ColorUtil::HexToColor(int32_t hex, float alpha) {
    // The mask drops sign bits and whatever stands above the red byte: 0xFF8000 gives 1, 128/255
    // and 0.
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFF) / 255.0f; };
    return Color(channel(16), channel(8), channel(0), alpha);
}

Color ColorUtil::IntToColor(int32_t i, float alpha) {
    // Code 10 has bits 1 and 3 set, so red is (1 + 2 + 1) * 63 = 252 while green and blue are 63.
    // No channel reaches 0, so code 0 is a dark grey, not black.
    const auto level = [](int low, int high) { return static_cast<float>((low + 2 * high + 1) * 63) / 255.0f; };
    return Color(level(bit(i, 1), bit(i, 3)), level(bit(i, 2), bit(i, 4)), level(bit(i, 0), bit(i, 5)), alpha);
}

Color ColorUtil::GetColorByEnum(LabelColor color) {
    static const Color* const palette[] = {
        &Color_def_HeiZongSe, &Color_def_QianZongSe, &Color_HuiSe,     &Color_FenSe,       &Color_HongSe,
        &Color_ChengSe,       &Color_ZiSe,           &Color_LanSe,     &Color_LvSe,        &Color_ShenHeSe,
        &Color_DanHuangSe,    &Color_QianHuangSe,    &Color_QianHeSe,  &Color_MiBaiSe,     &Color_LvSe_OutLine,
    };
    const int index = static_cast<int>(color);
    // The table order is the mapping, from 1 for Color_def_HeiZongSe to 15 for Color_LvSe_OutLine;
    // a longer table needs this bound raised with it.
    if (index < 1 || index > 15) return Color::white();
    return *palette[index - 1];
}

}  // namespace mavo
