#pragma once
// Sprites: a rectangle of a texture with a pivot, drawn as a quad by `SpriteRenderer`.

#include "platform/graphics/renderer.h"

namespace mavo {

class Sprite final : public Asset {
public:
    /// `rect` in texture pixels; `pivot` normalised inside the rectangle.
    static Ref<Sprite> Create(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100);
    Texture* texture() const { return texture_.Get(); }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
};

class SpriteRenderer final : public Renderer {
public:
    void OnCreate() override;
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Ref<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color c);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v);

protected:
    Bounds LocalBounds() const override;
    void AddDraws(const Camera& camera, DrawList& list) override;

private:
    void Rebuild();
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    bool dirty_ = true;
    Ref<Mesh> quad_;
    PropertySheet textureSheet_;
    PropertySheet mergedSheet_;  // the renderer's block with the sprite's texture added
};

}  // namespace mavo
