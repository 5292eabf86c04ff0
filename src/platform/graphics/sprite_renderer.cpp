/*
 * Turns a sprite into a tinted quad and queues it for a camera with the sprite's texture as a
 * property override. The setters only mark the quad stale; the next AddDraws with a sprite set
 * rebuilds it, so several changes cost one rebuild. The queued draws refer to sheets owned by the
 * renderer, which must stay alive and unchanged until the list is drawn.
 */
#include "platform/graphics/sprite_renderer.h"

#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/default_materials.h"

namespace mavo {

Ref<Sprite> Sprite::Create(Ref<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    // Sprite::size divides by this value, so zero cannot be let through.
    if (pixelsPerUnit <= 0) throw ArgumentError("pixelsPerUnit must be positive");
    auto s = Make<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    if (s->texture_) s->SetName(s->texture_->name());
    return s;
}

void SpriteRenderer::OnCreate() {
    shadowCastingMode = ShadowCastingMode::Off;
    if (!sharedMaterial()) SetSharedMaterial(&DefaultSpriteMaterial());
}

void SpriteRenderer::SetSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
    dirty_ = true;
    InvalidateBounds();
}
void SpriteRenderer::SetColor(Color c) {
    color_ = c;
    dirty_ = true;
}
void SpriteRenderer::SetFlipX(bool v) {
    flipX_ = v;
    dirty_ = true;
}
void SpriteRenderer::SetFlipY(bool v) {
    flipY_ = v;
    dirty_ = true;
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite_) return Bounds();
    Vector2 size = sprite_->size();
    Vector2 pivot = sprite_->pivot();
    // The local origin is the pivot: a 2 by 1 sprite with pivot (0, 0) has its centre at (1, 0.5).
    Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0);
    return Bounds(centre, Vector3(size.x, size.y, 0.01f));
}

void SpriteRenderer::Rebuild() {
    dirty_ = false;
    if (!quad_) {
        quad_ = Make<Mesh>();
        quad_->SetName("sprite");
        quad_->SetTriangles({0, 1, 2, 0, 2, 3});
    }
    Vector2 size = sprite_->size();
    Vector2 pivot = sprite_->pivot();
    // A 200 pixel wide rectangle at 100 pixels per unit with pivot.x 0.25 runs from -0.5 to 1.5.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    Rect r = sprite_->rect();
    float tw = sprite_->texture() ? static_cast<float>(sprite_->texture()->width()) : 1;
    float th = sprite_->texture() ? static_cast<float>(sprite_->texture()->height()) : 1;
    float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    // Flipping swaps texture coordinates, not corners, so the winding and the bounds stay as they
    // are.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    quad_->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    quad_->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    quad_->SetColors({color_, color_, color_, color_});
    textureSheet_.Clear();
    if (sprite_->texture()) textureSheet_.Set(PropertyToID("_MainTex"), Ref<Texture>(sprite_->texture()));
}

void SpriteRenderer::AddDraws(const Camera& camera, DrawList& list) {
    if (!sprite_) return;
    if (dirty_) Rebuild();
    size_t before = list.size();
    AddMeshDraws(*quad_, worldMatrix(), list, camera);
    // The sprite's texture goes in as an override, beside the renderer's own block if it has
    // one (a texture in the block wins).
    const PropertySheet* sheet = &textureSheet_;
    if (HasPropertyBlock()) {
        // Copied afresh on each call, because a change to the block does not set dirty_.
        mergedSheet_ = propertyBlock();
        static const int mainTex = PropertyToID("_MainTex");
        if (!mergedSheet_.Has(mainTex) && sprite_->texture())
            mergedSheet_.Set(mainTex, Ref<Texture>(sprite_->texture()));
        sheet = &mergedSheet_;
    }
    // Items before this index were in the list already and keep their own properties.
    for (size_t i = before; i < list.size(); ++i) list.items()[i].properties = sheet;
}

}  // namespace mavo
