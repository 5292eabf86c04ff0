/*
 * Takes a picture of the scene or the screen, blurs it in two passes and puts it on a texture
 * widget. A request runs from CreateTexture through Capture to a routine that waits for the end of
 * the frame and then calls TakePictures. A visible widget in whole-screen mode is hidden first,
 * and LateUpdate resumes the request on a later frame. The two temporary textures stay held while
 * the picture is in use and are released before the next one or on destruction.
 */
#include "ui/ui_grab_pass_gaussian_blur.h"

#include "assets/shader_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/shader_property.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_screen_fit.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

/// The tint of the blur material: one id for every instance, known before the first capture.
const int kColorId = PropertyToID("_Color");
/// Set on the component's own blur material: it draws full-screen blits, not widgets.
const int kFullScreenId = PropertyToID("_FullScreen");

Ref<RenderTexture> Temporary() {
    return RenderTexture::GetTemporary(UIGrabPassGaussianBlur::kTextureSize, UIGrabPassGaussianBlur::kTextureSize, 0,
                                       RenderTextureFormat::ARGB32);
}

}  // namespace

// The material is created once, so the value of onlyScene at the first capture decides its shader;
// set the flag before then.
Material& UIGrabPassGaussianBlur::FirstMaterial() {
    if (!m_firstMat) {
        Ref<Shader> shader =
            onlyScene ? ShaderManager::instance().LoadShader("Unlit/GrabPassGaussianSceneBlur - 2D",
                                                             "GrabPassGaussianSceneBlur - 2D")
                      : ShaderManager::instance().LoadShader("Unlit/GrabPassGaussianBlur - 2D", "GrabPassGaussianBlur - 2D");
        m_firstMat = Material::Create(shader.Get());
        m_firstMat->SetFloat(kFullScreenId, 1);
    }
    return *m_firstMat;
}

Material& UIGrabPassGaussianBlur::GaussianMaterial() {
    if (!m_gaussianMat) {
        Ref<Shader> shader = ShaderManager::instance().LoadShader("Unlit/GaussianBlur - 2D", "GaussianBlur - 2D");
        m_gaussianMat = Material::Create(shader.Get());
        m_gaussianMat->SetFloat(kFullScreenId, 1);
    }
    return *m_gaussianMat;
}

void UIGrabPassGaussianBlur::OnStart() {
    if (!m_uiTexture) m_uiTexture = Handle<UITexture>(GetComponent<UITexture>());
    UITexture* widget = m_uiTexture.Get();
    if (!widget) return;
    SceneObject& holder = widget->sceneObject();
    // A size component that is already there keeps its own padding and stretch; only a newly added
    // one gets these defaults. Execute applies the size in both cases.
    UIAutoSetSceneSize* size = holder.GetComponent<UIAutoSetSceneSize>();
    if (!size) {
        size = &holder.AddComponent<UIAutoSetSceneSize>();
        size->padding = 0;
        size->stretch = true;
    }
    size->Execute();
}

void UIGrabPassGaussianBlur::OnEnable() { CreateTexture(true); }

// Captures directly when there is nothing to hide, when only the scene is wanted or when the
// caller passes true. Otherwise a call in frame 100 disables the widget and sets m_needCreateFrame
// to 101; LateUpdate then calls back in, finds the widget disabled and reaches Capture.
void UIGrabPassGaussianBlur::CreateTexture(bool filterFrame) {
    ReleaseTextures();
    UITexture* widget = m_uiTexture.Get();
    if (!widget || !widget->IsActiveAndEnabled() || onlyScene || filterFrame) {
        Capture();
        return;
    }
    // The whole screen is wanted: hide the old blur for one frame so it is not captured.
    widget->SetEnabled(false);
    m_needCreateFrame = Time::frameCount() + 1;
}

void UIGrabPassGaussianBlur::Capture() {
    // Zero means that no delayed capture is scheduled, which stops LateUpdate from asking again.
    m_needCreateFrame = 0;
    GaussianMaterial().SetColor(kColorId, Color::white());
    capturePending_ = true;
    // Several requests in one frame share a single routine: the pending flag is set again, but no
    // second routine starts.
    if (!captureRunning_) StartRoutine(CaptureAtEndOfFrame());
}

Routine UIGrabPassGaussianBlur::CaptureAtEndOfFrame() {
    captureRunning_ = true;
    co_await EndOfFrame{};
    // Cleared before the pictures are taken, so that a later request can start a new routine. If
    // OnDestroy has dropped the pending flag meanwhile, nothing is drawn.
    captureRunning_ = false;
    if (capturePending_) TakePictures();
}

void UIGrabPassGaussianBlur::TakePictures() {
    capturePending_ = false;
    if (!GraphicsDevice::Instance().hasContext()) return;
    ReleaseTextures();
    Material& gaussian = GaussianMaterial();
    m_texture = Temporary();
    Camera* scene = Camera::main();
    if (onlyScene && scene) {
        // The scene alone: its camera drawn again into a picture of its own.
        Ref<RenderTexture> shot = RenderTexture::GetTemporary(kTextureSize, kTextureSize, 24);
        // The camera's own target is put back right after the extra render; otherwise it would go
        // on drawing into a temporary texture that is released below.
        Ref<RenderTexture> previous = scene->targetTexture;
        scene->targetTexture = shot;
        scene->Render();
        scene->targetTexture = previous;
        Graphics::Blit(shot.Get(), m_texture.Get(), &FirstMaterial());
        RenderTexture::ReleaseTemporary(shot.Get());
    } else {
        // Also reached when onlyScene is set but there is no main camera.
        Graphics::Blit(nullptr, m_texture.Get(), &FirstMaterial());
    }
    m_texture2 = Temporary();
    // The passes alternate between the two textures because a pass cannot read the one it writes.
    // The first is untinted, the second applies m_color and ends in m_texture, and the tint then
    // returns to white so that it is applied once per picture.
    Graphics::Blit(m_texture.Get(), m_texture2.Get(), &gaussian);
    gaussian.SetColor(kColorId, m_color);
    Graphics::Blit(m_texture2.Get(), m_texture.Get(), &gaussian);
    gaussian.SetColor(kColorId, Color::white());
    // Enabled as it was added, the component takes its picture before its start has found
    // the widget: the same widget is taken here.
    if (!m_uiTexture) m_uiTexture = Handle<UITexture>(GetComponent<UITexture>());
    UITexture* widget = m_uiTexture.Get();
    if (!widget) return;
    auto shown = Make<UIBitmap>();
    // The widget shows m_texture itself, so that texture must not be released at the end of this
    // method.
    shown->ShowLive(Ref<Object>(m_texture.Get()), kTextureSize, kTextureSize);
    widget->SetMainTexture(shown);
    auto material = Make<UIMaterial>("GaussianBlur");
    material->shader = Ref<Object>(gaussian.shader());
    widget->SetMaterial(material);
    // Undoes the hiding done by CreateTexture for a whole-screen capture.
    widget->SetEnabled(true);
}

void UIGrabPassGaussianBlur::LateUpdate() {
    if (m_needCreateFrame > 0 && Time::frameCount() >= m_needCreateFrame) CreateTexture(false);
}

// Clearing the references makes repeated calls harmless: one request releases in CreateTexture and
// again in TakePictures.
void UIGrabPassGaussianBlur::ReleaseTextures() {
    if (m_texture) RenderTexture::ReleaseTemporary(m_texture.Get());
    if (m_texture2) RenderTexture::ReleaseTemporary(m_texture2.Get());
    m_texture = nullptr;
    m_texture2 = nullptr;
}

void UIGrabPassGaussianBlur::OnDestroy() {
    capturePending_ = false;
    ReleaseTextures();
}

}  // namespace mavo
