#include "platform/toolkit/tulm_expand.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {
namespace {
void Print(UILabel& label, std::u16string_view text, bool precise) {
    TulmExpand::mTempVerts.clear();
    TulmExpand::mTempIndices.clear();
    label.UpdateTextSettings();
    UIText::Prepare(text);
    std::vector<int>& indices = TulmExpand::mTempIndices;
    if (precise) {
        UIText::PrintExactCharacterPositions(text, TulmExpand::mTempVerts, indices);
    } else {
        UIText::PrintApproximateCharacterPositions(text, TulmExpand::mTempVerts, indices);
    }
    // Positions stay relative to the text's top left: callers place things in the label's
    // space by its pivot and size themselves.
}
void Done() {
    TulmExpand::mTempVerts.clear();
    TulmExpand::mTempIndices.clear();
    UIText::ClearFont();
}
}  // namespace

Vector3 TulmExpand::GetPositionAtCharacterIndex(UILabel* label, int index, bool precise) {
    if (!label || label->IsDestroyed() || label->text().empty()) return {};
    std::u16string raw = text::ToUtf16(label->text());
    Print(*label, raw, precise);
    const int count = static_cast<int>(mTempVerts.size());
    Vector3 result;
    if (count > 0) {
        // Callers pass -1, or indices past the end; text that is all markup prints nothing.
        result = mTempVerts[static_cast<size_t>(std::clamp(index, 0, count - 1))];
    }
    Done();
    return result;
}

Vector4 TulmExpand::GetLabelFontSize(UILabel* label, bool precise) {
    if (!label || label->IsDestroyed() || label->text().empty()) return {};
    Print(*label, label->processedText16(), precise);
    Vector4 r;
    if (!mTempVerts.empty()) {
        r = {1e30f, -1e30f, -1e30f, 1e30f};
        for (const auto& v : mTempVerts) {
            r.x = std::min(r.x, v.x);
            r.y = std::max(r.y, v.y);
            r.z = std::max(r.z, v.x);
            r.w = std::min(r.w, v.y);
        }
    }
    Done();
    return r;
}

float TulmExpand::GetDragAmount(UIScrollView* sv) {
    if (!sv || sv->IsDestroyed()) return 0;
    UIPanel* panel = sv->panel();
    if (!panel) return 0;
    Bounds b = sv->bounds();
    if (b.size().x == 0 || b.size().y == 0) return 0;
    const Vector4 clip = panel->finalClipRegion();
    const Vector3 p = sv->transform().localPosition();
    // Content exactly as large as the view cannot move: its amount is 0, not a division by zero.
    auto amount = [](float pos, float lo, float hi, float view) {
        const float denom = std::fabs(hi - view * 0.5f - (lo + view * 0.5f));
        if (denom < 1e-6f) return 0.0f;
        return std::fabs(pos - (lo + view * 0.5f)) / denom;
    };
    if (sv->canMoveHorizontally()) return amount(p.x, b.min().x, b.max().x, clip.z);
    if (sv->canMoveVertically()) return amount(p.y, b.min().y, b.max().y, clip.w);
    return 0;
}

void TulmExpand::AbsUpdateBar(UIProgressBar* bar) {
    if (!bar || bar->IsDestroyed()) return;
    if (bar->IsActiveAndEnabled() && EventDelegate::IsValid(bar->onChange)) {
        UIProgressBar::current = bar;
        EventDelegate::Execute(bar->onChange);
        UIProgressBar::current = nullptr;
    }
    bar->ForceUpdate();
}

void TulmExpand::SetAlphaClickFilter(UITexture* t, bool openTest, float) {
    if (!t) return;
    if (openTest) {
        Handle<UITexture> h(t);
        t->hitCheck = [h](const Vector3& w) { return HitAlphaCheck(h.Get(), w); };
    } else {
        t->hitCheck = nullptr;
    }
}

bool TulmExpand::HitAlphaCheck(UITexture* t, const Vector3& wPos) {
    if (!t) return false;
    UIBitmap* tex = t->mainTexture();
    if (t->type() != UIBasicSprite::Type::Simple || !tex || !tex->isReadable) return true;
    Vector3 local = t->transform().InverseTransformPoint(wPos);
    const Vector2 po = t->pivotOffset();
    const float x = local.x + po.x * t->width(), y = local.y + po.y * t->height();
    if (x < 0 || y < 0 || x >= t->width() || y >= t->height()) return false;
    // The texel drawn under the point: the widget's rectangle shows its uv rectangle of the
    // picture, at whatever size (a picture shown at its own size reads the pixel at x, y).
    const Rect uv = t->uvRect();
    const float u = uv.x + x / static_cast<float>(t->width()) * uv.width;
    const float v = uv.y + y / static_cast<float>(t->height()) * uv.height;
    const int px =
        std::clamp(static_cast<int>(std::floor(u * static_cast<float>(tex->width()))), 0, tex->width() - 1);
    const int py =
        std::clamp(static_cast<int>(std::floor(v * static_cast<float>(tex->height()))), 0, tex->height() - 1);
    return tex->GetPixel(px, py).a > 0.2f;
}

}  // namespace mavo
