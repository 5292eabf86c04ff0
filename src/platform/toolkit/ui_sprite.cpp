/*
 * Builds the quads for atlas sprites and plain textures, and plays sprite sequences. UISprite and
 * UITexture each work out an outer and an inner UV rectangle plus a border in OnFill and pass them
 * to Fill, which applies alpha and flipping and picks a method by type. Setters ignore an
 * unchanged value and otherwise mark the widget as changed. UISpriteAnimation draws nothing
 * itself: it sets the sprite's name and lets that path do the rest.
 */
#include "platform/toolkit/ui_sprite.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {

void UIBasicSprite::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    MarkAsChanged();
}

void UIBasicSprite::SetFillDirection(FillDirection d) {
    if (d == fillDirection_) return;
    fillDirection_ = d;
    MarkAsChanged();
}

void UIBasicSprite::SetFillAmount(float f) {
    f = Mathf::Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    MarkAsChanged();
}

void UIBasicSprite::SetInvert(bool i) {
    if (i == invert_) return;
    invert_ = i;
    MarkAsChanged();
}

void UIBasicSprite::Fill(UIGeometry& g, Rect outerUV, Rect innerUV, Vector4 borderPx) {
    Color c = color_;
    c.a *= finalAlpha();
    if (flip == Flip::Horizontally || flip == Flip::Both) {
        // Flipping starts at the far edge with a negative width, so the fill methods need no
        // special case: x 0.2 and width 0.3 become x 0.5 and width -0.3, with xMax() at 0.2.
        outerUV = {outerUV.xMax(), outerUV.y, -outerUV.width, outerUV.height};
        innerUV = {innerUV.xMax(), innerUV.y, -innerUV.width, innerUV.height};
    }
    if (flip == Flip::Vertically || flip == Flip::Both) {
        outerUV = {outerUV.x, outerUV.yMax(), outerUV.width, -outerUV.height};
        innerUV = {innerUV.x, innerUV.yMax(), innerUV.width, -innerUV.height};
    }
    switch (type_) {
        case Type::Sliced:
            SlicedFill(g, outerUV, innerUV, borderPx, c);
            break;
        case Type::Tiled:
            // Tiles repeat the inner rectangle, so the border is left out of the pattern.
            TiledFill(g, innerUV, c);
            break;
        case Type::Filled:
            FilledFill(g, outerUV, c);
            break;
        default:
            SimpleFill(g, outerUV, c);
            break;
    }
}

void UIBasicSprite::SimpleFill(UIGeometry& g, Rect uv, Color c) {
    Vector4 d = drawingDimensions();
    g.AddQuad({d.x, d.y}, {d.z, d.w}, {uv.x, uv.y}, {uv.xMax(), uv.yMax()}, c);
}

void UIBasicSprite::SlicedFill(UIGeometry& g, Rect outer, Rect inner, Vector4 b, Color c) {
    Vector4 d = drawingDimensions();
    // Borders never overlap: a widget smaller than its borders shrinks them evenly.
    float bl = b.x, bb = b.y, br = b.z, bt = b.w;
    const float w = d.z - d.x, h = d.w - d.y;
    // With borders of 20 and 20 on a widget 30 wide, s is 0.75 and each becomes 15. The UVs stay
    // as they are, so the whole border picture is squeezed in rather than cut. The second test
    // keeps the division away from zero.
    if (bl + br > w && bl + br > 0) {
        const float s = w / (bl + br);
        bl *= s;
        br *= s;
    }
    if (bb + bt > h && bb + bt > 0) {
        const float s = h / (bb + bt);
        bb *= s;
        bt *= s;
    }
    // Four cuts along each axis make a 3 x 3 grid: corners keep the border size, edges stretch
    // along one axis and the centre along both.
    const float xs[4] = {d.x, d.x + bl, d.z - br, d.z};
    const float ys[4] = {d.y, d.y + bb, d.w - bt, d.w};
    const float us[4] = {outer.x, inner.x, inner.xMax(), outer.xMax()};
    const float vs[4] = {outer.y, inner.y, inner.yMax(), outer.yMax()};
    for (int x = 0; x < 3; ++x) {
        // A border of zero makes an empty column or row, which gets no quad.
        if (xs[x] == xs[x + 1]) continue;
        for (int y = 0; y < 3; ++y) {
            if (ys[y] == ys[y + 1]) continue;
            g.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void UIBasicSprite::TiledFill(UIGeometry& g, Rect uv, Color c) {
    // Whole copies of the picture at its pixel size, the last row and column cut to fit.
    const Vector2 tile = tileSize();
    // A tile of zero size would never advance the loops below, and a tiny one would produce a huge
    // number of quads, so the picture is stretched once instead.
    if (tile.x < 2 || tile.y < 2) return SimpleFill(g, uv, c);
    Vector4 d = drawingDimensions();
    for (float y = d.y; y < d.w; y += tile.y) {
        const float y1 = std::min(d.w, y + tile.y);
        const float v1 = uv.y + uv.height * (y1 - y) / tile.y;
        for (float x = d.x; x < d.z; x += tile.x) {
            const float x1 = std::min(d.z, x + tile.x);
            // A cut tile shows the matching part of the picture: 100 units filled with 40 unit
            // tiles end in one 20 wide, which uses half the UV width.
            const float u1 = uv.x + uv.width * (x1 - x) / tile.x;
            g.AddQuad({x, y}, {x1, y1}, {uv.x, uv.y}, {u1, v1}, c);
        }
    }
}

void UIBasicSprite::FilledFill(UIGeometry& g, Rect uv, Color c) {
    if (fillAmount_ < 0.001f) return;
    Vector4 d = drawingDimensions();
    float u0 = uv.x, v0 = uv.y, u1 = uv.xMax(), v1 = uv.yMax();
    if (fillDirection_ == FillDirection::Horizontal || fillDirection_ == FillDirection::Vertical) {
        if (fillDirection_ == FillDirection::Horizontal) {
            // Position and UV shrink by the same share, so the picture is cropped and not
            // squashed. A 200 wide sprite at 0.25 shows its left 50 units, or its right 50 when
            // inverted.
            const float fu = (u1 - u0) * fillAmount_, fx = (d.z - d.x) * fillAmount_;
            if (invert_) {
                d.x = d.z - fx;
                u0 = u1 - fu;
            } else {
                d.z = d.x + fx;
                u1 = u0 + fu;
            }
        } else {
            const float fv = (v1 - v0) * fillAmount_, fy = (d.w - d.y) * fillAmount_;
            if (invert_) {
                d.y = d.w - fy;
                v0 = v1 - fv;
            } else {
                d.w = d.y + fy;
                v1 = v0 + fv;
            }
        }
        g.AddQuad({d.x, d.y}, {d.z, d.w}, {u0, v0}, {u1, v1}, c);
        return;
    }
    // Radial fills: a fan of thin quads from the centre (or corner, for a quarter) that
    // sweeps clockwise from the top; each quad spans an equal share of the swept angle.
    const float total = fillDirection_ == FillDirection::Radial90    ? 90.0f
                        : fillDirection_ == FillDirection::Radial180 ? 180.0f
                                                                     : 360.0f;
    // No quad spans more than 15 degrees: a full circle at 0.5 sweeps 180 degrees in 12 steps. At
    // least one step keeps the division by `steps` valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(fillAmount_ * total / 15.0f)));
    // The quarter turns about the bottom left corner, the half about the middle of the bottom edge
    // and the full circle about the centre; the radii reach from there to the rectangle's sides.
    const float cx = fillDirection_ == FillDirection::Radial90 ? d.x : (d.x + d.z) * 0.5f;
    const float cy = fillDirection_ == FillDirection::Radial360 ? (d.y + d.w) * 0.5f : d.y;
    const float rx = fillDirection_ == FillDirection::Radial90 ? d.z - d.x : (d.z - d.x) * 0.5f;
    const float ry = fillDirection_ == FillDirection::Radial360 ? (d.w - d.y) * 0.5f : d.w - d.y;
    // Angles count from straight up, so a half fill starting at -90 runs from the left side over
    // the top to the right.
    const float start = fillDirection_ == FillDirection::Radial180 ? -90.0f : 0.0f;
    auto point = [&](float deg) {
        // Project the direction onto the rectangle's edge so the fill reaches the corners.
        const float r = deg * Mathf::Deg2Rad;
        float sx = std::sin(r), sy = std::cos(r);
        // Dividing by the larger component puts the point on a square: at 45 degrees both become
        // 1, which is the corner. Sine and cosine are never both zero, so m is not either.
        const float m = std::max(std::fabs(sx), std::fabs(sy));
        sx /= m;
        sy /= m;
        return Vector2(cx + sx * rx, cy + sy * ry);
    };
    auto uvOf = [&](Vector2 p) {
        // The lower bound on the divisor covers a rectangle without width or height.
        return Vector2(u0 + (u1 - u0) * (p.x - d.x) / std::max(1e-6f, d.z - d.x),
                       v0 + (v1 - v0) * (p.y - d.y) / std::max(1e-6f, d.w - d.y));
    };
    const float swept = total * fillAmount_;
    for (int i = 0; i < steps; ++i) {
        float a0 = start + swept * i / steps, a1 = start + swept * (i + 1) / steps;
        if (invert_) {
            // Negated angles mirror the sweep, so an inverted half fill begins on the right.
            a0 = -a0;
            a1 = -a1;
        }
        Vector2 c0(cx, cy), p0 = point(a0), p1 = point(a1);
        // A degenerate quad (two corners at the centre) draws the triangle.
        g.verts.push_back({c0.x, c0.y, 0});
        g.verts.push_back({p0.x, p0.y, 0});
        g.verts.push_back({p1.x, p1.y, 0});
        g.verts.push_back({c0.x, c0.y, 0});
        // Each quad must add four entries to verts, uvs and cols alike, in the same order, because
        // the lists are matched by index.
        for (Vector2 p : {c0, p0, p1, c0}) g.uvs.push_back(uvOf(p));
        for (int k = 0; k < 4; ++k) g.cols.push_back(c);
    }
}

void UISprite::SetAtlas(Ref<UIAtlas> a) {
    if (a == atlas_) return;
    atlas_ = std::move(a);
    MarkAsChanged();
    // A new atlas is also reported to the panel; SetSpriteName skips this because the atlas stays
    // the same.
    if (UIPanel* p = panel()) p->OnWidgetOrderChanged();
}

void UISprite::SetSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
    return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr;
}

// The order is left, bottom, right, top, in atlas pixels. A missing atlas or sprite gives zeros.
Vector4 UISprite::border() const {
    const UISpriteData* s = GetAtlasSprite();
    if (!s) return {};
    return {static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom),
            static_cast<float>(s->borderRight), static_cast<float>(s->borderTop)};
}

int UISprite::minWidth() const {
    Vector4 b = border();
    // Only a sliced sprite has to leave room for its borders: 12 on the left and 12 on the right
    // give a minimum of 24.
    return type_ == Type::Sliced ? std::max(2, Mathf::RoundToInt(b.x + b.z)) : 2;
}

int UISprite::minHeight() const {
    Vector4 b = border();
    return type_ == Type::Sliced ? std::max(2, Mathf::RoundToInt(b.y + b.w)) : 2;
}

Vector2 UISprite::tileSize() const {
    const UISpriteData* s = GetAtlasSprite();
    if (!s || !atlas_) return {};
    return Vector2(static_cast<float>(s->width - s->borderLeft - s->borderRight),
                   static_cast<float>(s->height - s->borderTop - s->borderBottom)) *
           atlas_->pixelSize;
}

void UISprite::MakePixelPerfect() {
    if (const UISpriteData* s = GetAtlasSprite()) SetDimensions(s->width, s->height);
}

void UISprite::OnFill(UIGeometry& g) {
    const UISpriteData* s = GetAtlasSprite();
    if (!s) return;
    Rect outer = atlas_->ConvertToTexCoords(s->x, s->y, s->width, s->height);
    // The sprite's y runs downwards from its top, so the inner rectangle begins below the top
    // border.
    Rect inner = atlas_->ConvertToTexCoords(s->x + s->borderLeft, s->y + s->borderTop,
                                            s->width - s->borderLeft - s->borderRight,
                                            s->height - s->borderTop - s->borderBottom);
    Fill(g, outer, inner, border() * atlas_->pixelSize);
}

void UITexture::SetMainTexture(Ref<UIBitmap> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    MarkAsChanged();
    if (UIPanel* p = panel()) p->OnWidgetOrderChanged();
}

void UITexture::SetUVRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    MarkAsChanged();
}

Vector2 UITexture::tileSize() const {
    if (!texture_) return {};
    // The UV rectangle's share of the texture in pixels, less the borders: 256 wide at 0.5 with
    // borders of 8 leaves 112.
    return {texture_->width() * uvRect_.width - border.x - border.z,
            texture_->height() * uvRect_.height - border.y - border.w};
}

void UITexture::MakePixelPerfect() {
    if (texture_)
        SetDimensions(Mathf::RoundToInt(texture_->width() * uvRect_.width),
                      Mathf::RoundToInt(texture_->height() * uvRect_.height));
}

void UITexture::OnFill(UIGeometry& g) {
    if (!texture_) return;
    Rect inner = uvRect_;
    // Borders are in pixels and UVs in fractions, hence the division; a texture without size keeps
    // the full rectangle as its inner one.
    if (texture_->width() > 0 && texture_->height() > 0) {
        const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
        inner = {uvRect_.x + border.x / tw, uvRect_.y + border.y / th,
                 uvRect_.width - (border.x + border.z) / tw, uvRect_.height - (border.y + border.w) / th};
    }
    Fill(g, uvRect_, inner, border);
}

void UISpriteAnimation::RebuildSpriteList() {
    names_.clear();
    auto* sprite = GetComponent<UISprite>();
    if (!sprite || !sprite->atlas()) return;
    for (const auto& s : sprite->atlas()->spriteList) {
        // rfind from position 0 is a test for the prefix. An empty prefix takes every sprite of
        // the atlas.
        if (namePrefix.empty() || s.name.rfind(namePrefix, 0) == 0) names_.push_back(s.name);
    }
    // Frames play in plain text order, so "walk10" comes before "walk2" unless the numbers are
    // padded. The list is a snapshot and must be rebuilt after the atlas or prefix changes.
    std::sort(names_.begin(), names_.end());
}

void UISpriteAnimation::ResetToBeginning() {
    active_ = true;
    index_ = 0;
    delta_ = 0;
    auto* sprite = GetComponent<UISprite>();
    if (sprite && !names_.empty()) {
        sprite->SetSpriteName(names_[0]);
        if (snap) sprite->MakePixelPerfect();
    }
}

void UISpriteAnimation::OnStart() {
    RebuildSpriteList();
}

void UISpriteAnimation::Update() {
    if (!active_ || names_.size() < 2 || framesPerSecond <= 0) return;
    delta_ += Time::unscaledDeltaTime();
    const float rate = 1.0f / framesPerSecond;
    // A slow frame catches up by several steps: at 30 frames per second a delay of 0.11 s advances
    // three and carries the remainder over.
    while (delta_ >= rate) {
        delta_ -= rate;
        if (++index_ >= static_cast<int>(names_.size())) {
            index_ = 0;
            active_ = loop;
            // Without looping the animation rests on its last sprite and stays inactive until
            // ResetToBeginning.
            if (!loop) index_ = static_cast<int>(names_.size()) - 1;
        }
        if (auto* sprite = GetComponent<UISprite>()) {
            sprite->SetSpriteName(names_[static_cast<size_t>(index_)]);
            if (snap) sprite->MakePixelPerfect();
        }
        if (!active_) break;
    }
}

}  // namespace mavo
