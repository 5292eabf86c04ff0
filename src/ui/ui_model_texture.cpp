/*
 * Drives one widget's off-screen model picture. The Render... calls store what to show in m_data
 * and the camera settings in m_renderInfo; LateUpdate then runs RenderStep, which shows the
 * widget's render texture as its main texture and has UIModelUtil draw into it. The model itself
 * lives in UIModelUtil under the id from instId(), so spin, action, scale and clean-up calls all
 * pass that id. ResetBG must run before the first RenderStep, as OnCreate does, because RenderStep
 * replaces the main texture that ResetBG remembers.
 */
#include "ui/ui_model_texture.h"

#include <cmath>

#include "platform/graphics/shader.h"
#include "platform/toolkit/ui_panel_draws.h"
#include "ui/ui_model_hero.h"
#include "ui/ui_model_util.h"

namespace mavo {
namespace {

// The first id is 1, which leaves 0 free to mean "not taken yet" in m_instId.
int64_t NextWidgetId() {
    static int64_t next = 0;
    return ++next;
}

/// The shader the widgets draw their model texture with (looked up once).
Shader* ModelTextureShader() {
    static Shader* cached = nullptr;
    // A failed look-up is not remembered: while the shader is missing, the next call tries again.
    if (!cached) cached = Shader::Find("GameUI/Transparent Colored");
    return cached;
}

/// This widget's position in the local space of the widget behind it.
Vector2 PositionIn(const UIWidget& self, const UIWidget& behind) {
    const Vector3 p = behind.transform().InverseTransformPoint(self.transform().position());
    return {p.x, p.y};
}

}  // namespace

int64_t UIModelTexture::instId() {
    if (m_instId == 0) m_instId = NextWidgetId();
    return m_instId;
}

RenderTexture& UIModelTexture::renderTexture() {
    // The size is fixed when the texture is made; a widget resized later keeps the old one until
    // OnDestroy drops it.
    if (!m_renderTex) {
        // Small widgets are drawn a fifth larger than shown: 500x300 gives a 600x360 texture. One
        // side of 1024 or more is enough to keep the factor at 1.
        const float factor = width() < 1024 && height() < 1024 ? 1.2f : 1.0f;
        const int w = static_cast<int>(std::floor(factor * static_cast<float>(width())));
        const int h = static_cast<int>(std::floor(factor * static_cast<float>(height())));
        // Anti-aliasing is not asked for: the drawing layer's render textures are single-sampled.
        m_renderTex = Make<RenderTexture>(w, h, 16, RenderTextureFormat::ARGB32);
        m_renderTex->anisoLevel = 8;
        m_renderTex->SetName("UIModelTexture");
    }
    return *m_renderTex;
}

void UIModelTexture::OnCreate() {
    UITexture::OnCreate();
    ResetBG();
}

void UIModelTexture::ResetBG() {
    // The first call saves the texture the widget started with. Later calls put it back, since by
    // then RenderStep has swapped in the live picture, which would otherwise be taken as its own
    // background.
    if (!m_isSaveInitTex) {
        m_isSaveInitTex = true;
        m_initTexture = Ref<UIBitmap>(mainTexture());
    } else {
        SetMainTexture(m_initTexture);
    }
    RenderInfo& info = *m_renderInfo;
    info.blendTexture = nullptr;
    info.blendTexScale = Vector2(1, 1);
    info.blendTexClipOffset = Vector2();
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // The background is the first that exists: the widget's own texture, the sprite behind, then
    // the texture behind. With none, blendTexture stays null and the model is drawn on a
    // transparent ground.
    if (UIBitmap* own = mainTexture()) {
        info.blendTexture = Ref<Texture>(UIPanelDraws::TextureOf(*own));
    } else if (UISprite* sprite = m_blendSprite.Get(); sprite && sprite->atlas() && sprite->atlas()->texture &&
                                                       sprite->GetAtlasSprite()) {
        UIBitmap& atlas = *sprite->atlas()->texture;
        const UISpriteData& rect = *sprite->GetAtlasSprite();
        const float tw = static_cast<float>(atlas.width()), th = static_cast<float>(atlas.height());
        const float bw = static_cast<float>(sprite->width()), bh = static_cast<float>(sprite->height());
        const float sx = static_cast<float>(rect.x), sy = static_cast<float>(rect.y);
        const float sw = static_cast<float>(rect.width), sh = static_cast<float>(rect.height);
        const Vector2 p = PositionIn(*this, *sprite);
        info.blendTexture = Ref<Texture>(UIPanelDraws::TextureOf(atlas));
        // Scale and offset pick the part of the atlas that lies under this widget. A 100x100
        // widget centred on a 200x200 sprite, whose 50x50 rect sits at (100, 100) in a 500x500
        // atlas, gets scale 0.05 and offset (0.225, 0.725). The rect counts y from the top and
        // texture coordinates from the bottom, hence the "1 -".
        info.blendTexScale = Vector2(w * sw / (bw * tw), h * sh / (bh * th));
        info.blendTexClipOffset = Vector2(sx / tw + (p.x + bw / 2 - w / 2) / bw * sw / tw,
                                          1 - (sy + sh) / th + (p.y + bh / 2 - h / 2) / bh * sh / th);
    } else if (UITexture* behind = m_refBlendTexture.Get(); behind && behind->mainTexture()) {
        const float bw = static_cast<float>(behind->width()), bh = static_cast<float>(behind->height());
        const Vector2 p = PositionIn(*this, *behind);
        info.blendTexture = Ref<Texture>(UIPanelDraws::TextureOf(*behind->mainTexture()));
        // The same without an atlas: a widget 100 wide centred on a texture widget 400 wide gets
        // scale 0.25 and offset 0.375, so it covers 0.375 to 0.625 of it.
        info.blendTexScale = Vector2(w / bw, h / bh);
        info.blendTexClipOffset = Vector2((p.x + bw / 2 - w / 2) / bw, (p.y + bh / 2 - h / 2) / bh);
    }
    info.rTexture = Ref<RenderTexture>(&renderTexture());
    info.blendMaterial = Ref<UIMaterial>(material());
}

void UIModelTexture::LateUpdate() {
    if (Shader* shader = ModelTextureShader(); shader && this->shader() != shader) {
        auto m = Make<UIMaterial>("GameUI/Transparent Colored");
        m->shader = Ref<Object>(shader);
        SetMaterial(m);
    }
    RenderStep();
}

void UIModelTexture::RenderStep() {
    // Dragging turns heroes alone; for an effect, DragModel finds no hero and does nothing.
    if (Vector3 turn = spin.Step(m_canDrag, false); turn.y != 0) UIModelUtil::DragModel(instId(), turn);
    if (!shown_) {
        shown_ = Make<UIBitmap>();
        shown_->ShowLive(Ref<Object>(&renderTexture()), renderTexture().width(), renderTexture().height());
    }
    shown_->liveTexture = Ref<Object>(&renderTexture());
    // Also brings the live picture back after ResetBG has restored the starting texture.
    if (mainTexture() != shown_.Get()) SetMainTexture(shown_);
    switch (m_data->m_renderType) {
        case ModelRenderType::NPC:
            UIModelUtil::RenderNpc(instId(), *m_data, *m_renderInfo);
            break;
        case ModelRenderType::EFFECT:
            UIModelUtil::RenderEffect(instId(), *m_data, *m_renderInfo);
            break;
        case ModelRenderType::NON:
            break;
    }
}

void UIModelTexture::ParseAndSaveCameraAdjustData(const RecordList* list, float cameraSize) {
    const ModelPlacement placement = ReadPlacement(list);
    RenderInfo& info = *m_renderInfo;
    info.SetBlendModelStarePos(placement.position
                                   ? Vector3(placement.position->x, placement.position->y, CAMERA_STARE_POS_Z)
                                   : MODEL_DEFAULT_POS);
    // A positive size from the caller wins, then the placement's size, then the default.
    info.cameraSize = cameraSize > 0 ? cameraSize : placement.size.value_or(CAMERA_DEFAULT_SIZE);
    // Without angles in the placement, the angle set earlier stays.
    if (placement.angles) m_data->m_angle = *placement.angles;
}

// Runs a step at once instead of waiting for LateUpdate. If that step has to create the model,
// nothing is drawn until the next one. Without a placement the camera settings stay as they were.
void UIModelTexture::RenderNpc(int32_t npcId, float cameraSize, const std::string& action) {
    const RecordList* placement = m_data->ChooseNpc(npcId, action);
    if (!placement) return;
    ParseAndSaveCameraAdjustData(placement, cameraSize);
    RenderStep();
}

// There is no placement for an effect chosen by name, so it gets the default position, and the
// default size unless cameraSize is positive.
void UIModelTexture::RenderEffect(const std::string& effectName, float cameraSize) {
    m_data->ChooseEffect(effectName);
    ParseAndSaveCameraAdjustData(nullptr, cameraSize);
}

void UIModelTexture::RenderEffectById(int32_t effectId, float cameraSize) {
    const RecordList* placement = m_data->ChooseEffectById(effectId);
    if (!placement) return;
    ParseAndSaveCameraAdjustData(placement, cameraSize);
}

void UIModelTexture::SetAngle(Vector3 angle) {
    // Kept as well as applied, because a hero created later takes its starting angle from m_data.
    m_data->m_angle = angle;
    UIModelUtil::SetRotation(instId(), angle);
}

// Unlike the angle, the scale is not stored here: with no hero under this id the call has no
// effect.
void UIModelTexture::SetScale(float scale) { UIModelUtil::SetScala(instId(), scale); }
void UIModelTexture::PlayAction(const std::string& action) { UIModelUtil::PlayerAction(instId(), action); }
void UIModelTexture::PlayDefaultAction(const std::string& action) { UIModelUtil::PlayDefaultAction(instId(), action); }

void UIModelTexture::ClearModel() {
    // Destroying the model is not enough by itself: while m_data still names one, the next
    // LateUpdate would create it again.
    m_data->Reset();
    UIModelUtil::DestroyRender(instId());
}

void UIModelTexture::OnClick() { PlayAction(clickAction); }
void UIModelTexture::OnPress(bool pressed) { spin.m_onPress = pressed; }
void UIModelTexture::OnDrag(Vector2 delta) { spin.Drag(delta.x, -1, m_canDrag); }

void UIModelTexture::OnDestroy() {
    UITexture::OnDestroy();
    // The model map is static and outlives the widget, so the entry has to be removed here.
    UIModelUtil::DestroyRender(instId());
    // Unlinked before the buffers are released, so that a bitmap still held elsewhere does not
    // point at them.
    if (shown_) shown_->liveTexture = nullptr;
    if (m_renderTex) m_renderTex->ReleaseBuffers();
    m_renderTex = nullptr;
    m_renderInfo->rTexture = nullptr;
}

}  // namespace mavo
