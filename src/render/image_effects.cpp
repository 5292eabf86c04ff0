/*
 * Full-screen effects that draw the camera image through their own material. Init sets the
 * material up through InitOnce, and OnRenderImage later draws from source to destination. The
 * depth blur and the bloom work in smaller temporary textures first and then combine the result
 * with the full-size source.
 */
#include "render/image_effects.h"

#include "assets/game_loader.h"
#include "assets/url_manager.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_pipeline.h"

namespace mavo {

namespace {
/// One full-screen draw through the effect's material; a copy when it has none.
void DrawThrough(Material* material, RenderTexture& source, RenderTexture& destination, int pass = -1) {
    // A pass number has meaning only with a material, so the plain copy uses -1.
    Graphics::Blit(&source, &destination, material, material ? pass : -1);
}
}  // namespace

void ImageEffect_Gray::Init() { InitOnce("ImageEffect/ImgEF_Gray", "ImgEF_Gray"); }

void ImageEffect_Gray::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    DrawThrough(material.Get(), source, destination);
}

void ImageEffect_Mul_HDR::Init() { InitOnce("ImageEffect/Camera Effect Gray HDR", "Camera Effect Gray HDR"); }

// Written on every update, so a `power` changed by HDRManager reaches the shader without further
// calls.
void ImageEffect_Mul_HDR::Update() {
    if (!material) return;
    material->SetFloat("_Power", power);
    material->SetFloat("_Threshold", value);
}

void ImageEffect_Mul_HDR::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    DrawThrough(material.Get(), source, destination);
}

void ImageEffect_SceneDepth::Init() {
    if (InitOnce("ImageEffect/ImgEF_SceneDepth", "ImgEF_SceneDepth")) mainCam = sceneObject().GetComponent<Camera>();
}

void ImageEffect_SceneDepth::OnEnable() {
    // Looked up here as well, so that the depth request does not depend on Init having run first.
    if (!mainCam) mainCam = sceneObject().GetComponent<Camera>();
    // The blend reads the scene depth, which the camera keeps only when asked.
    if (Camera* camera = mainCam.Get()) camera->depthTextureMode = DepthTextureMode::Depth;
}

// Turns a distance into a share of the clip range. With near 1, far 101 and d 51 the point lies 50
// in front of the camera, giving 50 / 100 = 0.5. Without a camera the result is 0.
float ImageEffect_SceneDepth::FocalDistance01(float d) {
    Camera* camera = mainCam.Get();
    if (!camera) return 0;
    Transform& t = camera->transform();
    Vector3 point = t.position() + t.forward() * (d - camera->nearClipPlane);
    float depth = camera->WorldToViewportPoint(point).z;
    return depth / (camera->farClipPlane - camera->nearClipPlane);
}

void ImageEffect_SceneDepth::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!material) return;
    // Each downSample step halves the size: 1920 with 2 gives 480. The lower bound of 1 keeps a
    // tiny source from asking for a texture of size 0.
    int w = std::max(1, source.width() >> downSample);
    int h = std::max(1, source.height() >> downSample);
    Ref<RenderTexture> first = RenderTexture::GetTemporary(w, h, 0, source.format());
    Ref<RenderTexture> second = RenderTexture::GetTemporary(w, h, 0, source.format());
    Graphics::Blit(&source, first.Get());
    float scale = static_cast<float>(samplerScale);
    // Two draws with the same pass, first with a vertical and then with a horizontal offset. A
    // draw cannot read the texture it writes, hence the second texture; the result is back in
    // `first`.
    material->SetVector("_offsets", {0, scale, 0, 0});
    Graphics::Blit(first.Get(), second.Get(), material.Get(), 0);
    material->SetVector("_offsets", {scale, 0, 0, 0});
    Graphics::Blit(second.Get(), first.Get(), material.Get(), 0);
    material->SetTexture("_BlurTex", first);
    material->SetFloat("_focalDistance", FocalDistance01(focalDistance));
    material->SetFloat("_nearBlurScale", nearBlurScale);
    material->SetFloat("_farBlurScale", farBlurScale);
    material->SetFloat("_viewSize", viewSize);
    // The shader turns the scene depth into the same share of the clip range.
    if (Camera* camera = mainCam.Get()) material->SetVector("_CameraPlanes", {camera->nearClipPlane, camera->farClipPlane, 0, 0});
    Graphics::Blit(&source, &destination, material.Get(), 1);
    // The temporary goes back to the pool next, so the material must not keep pointing at it.
    material->SetTexture("_BlurTex", nullptr);
    RenderTexture::ReleaseTemporary(first.Get());
    RenderTexture::ReleaseTemporary(second.Get());
}

void ImageEffect_WaveMask::Init() {
    if (!InitOnce("ImageEffect/ImgEF_WaveMask", "ImgEF_WaveMask") || !material) return;
    // These values are written once, during Init; later changes to the fields do not reach the
    // material from here.
    material->SetFloat("_WaveSpeed", waveSpeed);
    material->SetFloat("_WaveForce", waveForce);
    material->SetColor("_Color", color);
    LoadTexture("EF_WaveNoise", "_NoiseTex");
    LoadTexture("EF_WaveMask", "_MaskTex");
}

void ImageEffect_WaveMask::LoadTexture(const char* name, const char* property) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    std::string url = UrlManager::GetImageEffectTexUrl(name);
    // The load may finish after this effect is gone, so the callback holds a handle and checks it,
    // along with the material and the loader. The url and key are captured as copies because the
    // locals end before the callback may run.
    Handle<ImageEffect_WaveMask> self(this);
    std::string key = property;
    loader->Load(url, LoadDataItem::CompleteFn([self, url, key] {
        ImageEffect_WaveMask* effect = self.Get();
        GameLoader* owner = GameVars::loader.Get();
        if (!effect || !effect->material || !owner) return;
        if (auto* texture = owner->GetData_Obj<Texture>(url)) effect->material->SetTexture(key, Ref<Texture>(texture));
    }));
}

void ImageEffect_WaveMask::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    DrawThrough(material.Get(), source, destination);
}

void MobileBloom::Init() { InitOnce("ImageEffect/MobileBloom", "MobileBloom"); }

void MobileBloom::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    // Without a material the image is copied unchanged, so the destination is still filled.
    if (!material) {
        DrawThrough(nullptr, source, destination);
        return;
    }
    // A quarter of each side: 1920 x 1080 is worked on at 480 x 270, a sixteenth of the pixels.
    int w = std::max(1, source.width() / 4);
    int h = std::max(1, source.height() / 4);
    Ref<RenderTexture> first = RenderTexture::GetTemporary(w, h, 0, source.format());
    Ref<RenderTexture> second = RenderTexture::GetTemporary(w, h, 0, source.format());
    material->SetFloat("bloomThreshold", bloomThreshold);
    material->SetFloat("blurSize", blurSize);
    Graphics::Blit(&source, first.Get(), material.Get(), 1);
    // Each round goes to `second` and back, so the result is in `first` for any number of rounds,
    // even 0.
    for (int i = 0; i < iteration; ++i) {
        Graphics::Blit(first.Get(), second.Get(), material.Get(), 2);
        Graphics::Blit(second.Get(), first.Get(), material.Get(), 3);
    }
    material->SetTexture("_Bloom", first);
    Graphics::Blit(&source, &destination, material.Get(), 4);
    // Cleared before the release, as the pool may hand the texture to another user.
    material->SetTexture("_Bloom", nullptr);
    RenderTexture::ReleaseTemporary(first.Get());
    RenderTexture::ReleaseTemporary(second.Get());
}

}  // namespace mavo
