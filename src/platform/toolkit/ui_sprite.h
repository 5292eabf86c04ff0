#pragma once
// Widgets that draw pictures: a sprite from an atlas (simple, sliced into nine parts that
// keep their borders, or filled horizontally, vertically or radially), a whole texture,
// and a sprite animation that steps through an atlas's sprites by name prefix.

#include <string>
#include <vector>

#include "platform/toolkit/ui_atlas.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UIBasicSprite : public UIWidget {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    Type type() const { return type_; }
    void SetType(Type t);
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    bool invert() const { return invert_; }
    void SetInvert(bool i);
    Flip flip = Flip::Nothing;

protected:
    /// Fills the sprite's quads from the outer and inner (border) texture rectangles.
    void Fill(UIGeometry& g, Rect outerUV, Rect innerUV, Vector4 border);

    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1;
    bool invert_ = false;

private:
    void SimpleFill(UIGeometry& g, Rect uv, Color c);
    void SlicedFill(UIGeometry& g, Rect outer, Rect inner, Vector4 border, Color c);
    void FilledFill(UIGeometry& g, Rect uv, Color c);
    void TiledFill(UIGeometry& g, Rect uv, Color c);

protected:
    /// The size of one tile of a tiled sprite, in UI units.
    virtual Vector2 tileSize() const { return {}; }
};

class UISprite : public UIBasicSprite {
public:
    UIAtlas* atlas() const { return atlas_.Get(); }
    void SetAtlas(Ref<UIAtlas> a);
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    const UISpriteData* GetAtlasSprite() const;
    /// Sizes the widget to the sprite's pixels.
    void MakePixelPerfect();

    UIMaterial* material() const override { return atlas_ ? atlas_->spriteMaterial() : nullptr; }
    UIBitmap* mainTexture() const override { return atlas_ ? atlas_->texture.Get() : nullptr; }
    Vector4 border() const;
    int minWidth() const override;
    int minHeight() const override;
    void OnFill(UIGeometry& g) override;

protected:
    Vector2 tileSize() const override;

private:
    Ref<UIAtlas> atlas_;
    std::string spriteName_;
};

class UITexture : public UIBasicSprite {
public:
    UIBitmap* mainTexture() const override { return texture_.Get(); }
    void SetMainTexture(Ref<UIBitmap> t);
    /// The part of the texture shown (x, y, width, height in texture coordinates).
    Rect uvRect() const { return uvRect_; }
    void SetUVRect(Rect r);
    /// Borders in pixels for sliced textures (left, bottom, right, top).
    Vector4 border;
    void MakePixelPerfect();
    void OnFill(UIGeometry& g) override;

protected:
    Vector2 tileSize() const override;

private:
    Ref<UIBitmap> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

/// Plays the sprites of an atlas whose names start with `namePrefix`, in name order.
class UISpriteAnimation : public Behaviour {
public:
    int framesPerSecond = 30;
    std::string namePrefix;
    bool loop = true;
    bool snap = true;

    bool isPlaying() const { return active_; }
    int frames() const { return static_cast<int>(names_.size()); }
    void RebuildSpriteList();
    void Play() { active_ = true; }
    void Pause() { active_ = false; }
    void ResetToBeginning();

    void OnStart() override;
    void Update() override;

private:
    std::vector<std::string> names_;
    float delta_ = 0;
    int index_ = 0;
    bool active_ = true;
};

}  // namespace mavo
