/*
 * Draws the frame: every enabled base camera, lowest depth first, with the overlay cameras stacked
 * on it. DrawStack decides whether the stack needs an image of its own, renders the sun's shadow
 * map, draws the cameras and copies the image to the output. DrawCamera fills and sorts one draw
 * list through Prepare, then submits opaque items, passes, transparent items, passes and image
 * effects in that order. The draw list, its order, the queued passes and the shadow map are shared
 * by all cameras and overwritten as drawing goes on, so a list is valid only until the next
 * Prepare, and RenderCamera has to set the passes and shadow map aside when nested.
 */
#include "platform/graphics/render_pipeline.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/light.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
// A mesh requested through Graphics::DrawMesh; its layer is tested against each camera's culling
// mask in Prepare.
struct QueuedMesh {
    Ref<Mesh> mesh;
    Ref<Material> material;
    Matrix4x4 matrix;
    int layer = 0;
};
// Filled by DrawMesh, read for every camera, and emptied by RenderFrame after the last one.
std::vector<QueuedMesh>& QueuedMeshes() {
    static std::vector<QueuedMesh> queue;
    return queue;
}

// This one boundary decides the sort direction, which half Submit draws and what may cast a
// shadow, so the three agree.
bool IsOpaque(int queue) {
    return queue <= RenderQueue::GeometryLast;
}

// A null target stands for the screen.
int TargetWidth(RenderTexture* t) {
    return t ? t->width() : GraphicsDevice::Instance().screenWidth;
}
int TargetHeight(RenderTexture* t) {
    return t ? t->height() : GraphicsDevice::Instance().screenHeight;
}

bool HasImageEffects(const Camera& camera) {
    for (PostEffect* e : camera.sceneObject().GetComponents<PostEffect>()) {
        if (e->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Image effects draw after their camera whatever its post-processing switch says; that switch
// belongs to the pipeline's own passes.
bool StackHasImageEffects(const Camera& base) {
    if (HasImageEffects(base)) return true;
    for (const auto& h : base.cameraStack()) {
        const Camera* c = h.Get();
        // These are the conditions DrawStack puts on overlays, so an overlay that will not be
        // drawn does not make the stack take an image.
        if (c && c != &base && c->renderType == CameraRenderType::Overlay && c->IsActiveAndEnabled() && HasImageEffects(*c))
            return true;
    }
    return false;
}
}  // namespace

/// A depth texture the shadow casters are drawn into, compared when sampled.
struct ShadowMap {
    GLuint texture = 0, framebuffer = 0;
    int size = 0;
    // The device generation in which the GL names were made; they mean nothing in another one.
    uint32_t generation = 0;

    ~ShadowMap() { Free(); }
    void Free() {
        auto& device = GraphicsDevice::Instance();
        // Names from an earlier generation are just forgotten: deleting them could hit unrelated
        // objects that carry the same numbers in the current context.
        if (device.hasContext() && generation == device.generation()) {
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (texture) glDeleteTextures(1, &texture);
        }
        texture = framebuffer = 0;
    }
    // Returns whether a usable map of the wanted size exists, building it again when the size or
    // the device generation has changed. After a rebuild framebuffer 0 is bound, so the caller has
    // to bind the map itself.
    bool Ensure(int wanted) {
        if (generation != GraphicsDevice::Instance().generation()) texture = framebuffer = 0;
        if (texture && size == wanted) return true;
        Free();
        generation = GraphicsDevice::Instance().generation();
        size = wanted;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // With a comparison mode set, linear filtering can blend the comparison results of
        // neighbouring texels, which softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // Sampling gives 1 where the reference depth is no greater than the stored one, meaning
        // nothing nearer to the light covers that point.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // There is no colour attachment, so drawing and reading colour are turned off; some GL
        // versions call the framebuffer incomplete otherwise.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Error("shadow map {}x{}: framebuffer incomplete", size, size);
            // Zeroing the texture also makes the next call try again; left set, it would pass the
            // early return above as a finished map.
            Free();
        }
        return complete;
    }
};

RenderPipeline::RenderPipeline() : shadow_(std::make_unique<ShadowMap>()) {}
// Destroying the unique_ptr needs the complete ShadowMap, so this is defined after the struct.
RenderPipeline::~RenderPipeline() = default;

RenderPipeline& RenderPipeline::Instance() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::Install() {
    // A second call must not add a second phase, or every frame would be drawn twice.
    if (phase_) return;
    phase_ = FrameLoop::Instance().AddPhase(
        FramePhase::Draw, [this] { RenderFrame(); }, "graphics");
}

void RenderPipeline::AddPass(Ref<RenderPass> pass) {
    // A pass added twice would be set up and executed twice. Passes run in the order they were
    // added.
    if (std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) passes_.push_back(std::move(pass));
}

void RenderPipeline::RemovePass(RenderPass& pass) {
    std::erase_if(passes_, [&](const Ref<RenderPass>& p) { return p.Get() == &pass; });
}

void RenderPipeline::RenderFrame() {
    GraphicsDevice& device = GraphicsDevice::Instance();
    if (!device.hasContext()) return;
    Renderer::BeginFrame();
    ++frameCounter_;
    lastItemCount = 0;
    cameras_.clear();
    for (Camera* c : Camera::allCameras()) {
        // Overlay cameras are left out here; they are reached through the stack of their base
        // camera.
        if (c->renderType == CameraRenderType::Base && c->IsActiveAndEnabled()) cameras_.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer each frame.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in the order they were listed.
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    }
    // With no camera nothing else would clear the screen, so it is painted black here.
    if (cameras_.empty()) {
        device.SetRenderTarget(nullptr);
        device.SetViewport(0, 0, device.screenWidth, device.screenHeight);
        device.SetScissor(nullptr);
        device.Clear(true, true, Color::black());
    }
    // Tells RenderCamera that it is being called from inside another camera's drawing.
    drawing_ = true;
    for (Camera* c : cameras_) {
        try {
            DrawStack(*c);
        } catch (const std::exception& e) {
            // A bad mesh or texture ends this camera's drawing, not the frame.
            Log::Error("camera \"{}\": {}", c->name(), e.what());
        }
    }
    drawing_ = false;
    // Emptied after the last camera, so that every camera had its chance at the meshes. The catch
    // above lets control get here even when a camera fails with a standard exception.
    QueuedMeshes().clear();
    RenderTexture::ReleaseUnusedTemporaries(frameCounter_);
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!GraphicsDevice::Instance().hasContext()) return;
    // Drawn from inside another camera's drawing (a reflection before the water): that
    // camera's queued passes and shadow map must survive, so they are kept aside.
    struct KeepOuter {
        RenderPipeline& pipeline;
        // The two defaults below read from `pipeline`, so it has to stay the first member: members
        // are initialised in the order they are declared.
        bool nested = pipeline.drawing_;
        bool skipShadows = pipeline.skipShadows_;
        std::vector<RenderPass*> passes;
        explicit KeepOuter(RenderPipeline& p) : pipeline(p) {
            // The swap leaves `queued_` empty, so the clear in DrawStack cannot discard the outer
            // camera's passes.
            if (nested) passes.swap(pipeline.queued_);
            // A nested camera skips RenderShadows and goes on with the map the outer camera made.
            pipeline.skipShadows_ = nested;
        }
        // A destructor does the restoring, so the outer camera gets its state back even when the
        // nested drawing throws.
        ~KeepOuter() {
            if (nested) pipeline.queued_.swap(passes);
            pipeline.skipShadows_ = skipShadows;
        }
    } keep(*this);
    if (camera.renderType == CameraRenderType::Base) {
        DrawStack(camera);
    } else {
        // An overlay drawn alone is treated as a base: it clears by its own flags instead of
        // keeping the colour beneath it.
        DrawCamera(camera, camera.targetTexture.Get(), true);
    }
}

void RenderPipeline::DrawStack(Camera& base) {
    GraphicsDevice& device = GraphicsDevice::Instance();
    RenderTexture* output = base.targetTexture.Get();

    // Passes that want this stack, queued before drawing so the image can be kept apart.
    queued_.clear();
    for (const auto& p : passes_) {
        if (p->Setup(base)) queued_.push_back(p.Get());
    }
    // The render scale applies to the screen; a camera with its own target texture draws at that
    // texture's size.
    float scale = output ? 1.0f : QualitySettings::renderScale();
    bool scaled = std::fabs(scale - 1.0f) > 1e-3f;
    bool needsDepth = base.depthTextureMode != DepthTextureMode::None;
    // Without one of these reasons the cameras draw straight into the output, which saves an image
    // and a copy. Depth is among them because DrawCamera copies depth only from a render texture,
    // never from the screen.
    bool needsImage =
        base.StackNeedsPostProcessing() || StackHasImageEffects(base) || !queued_.empty() || scaled || needsDepth;

    Ref<RenderTexture> image;
    if (needsImage) {
        // A 1920x1080 screen at scale 0.75 gives 1440x810; the lower limit of 1 keeps a tiny
        // output from rounding to nothing.
        int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(TargetWidth(output)) * scale)));
        int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(TargetHeight(output)) * scale)));
        bool hdr = base.allowHDR && QualitySettings::supportsHDR;
        image = RenderTexture::GetTemporary(
            w, h, 24, hdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32);
    }
    RenderTexture* target = image ? image.Get() : output;

    // This binds the map's framebuffer and its own viewport, so it must come before DrawCamera
    // sets up the camera's.
    if (!skipShadows_) RenderShadows(base);
    DrawCamera(base, target, true);
    // Overlays go over the base in stack order, into the same target. The base itself is skipped
    // should it appear in its own stack.
    for (const auto& h : base.cameraStack()) {
        Camera* overlay = h.Get();
        if (!overlay || overlay == &base || overlay->renderType != CameraRenderType::Overlay) continue;
        if (!overlay->IsActiveAndEnabled()) continue;
        DrawCamera(*overlay, target, false);
    }
    if (image) {
        // A leftover scissor would crop the copy to part of the output.
        device.SetScissor(nullptr);
        device.Blit(image.Get(), output);
        RenderTexture::ReleaseTemporary(image.Get());
    }
}

void RenderPipeline::RenderShadows(Camera& camera) {
    GraphicsDevice& device = GraphicsDevice::Instance();
    Light* sun = nullptr;
    for (Light* l : Light::All()) {
        // The first directional light that casts shadows is taken; the rest cast none.
        if (l->type == LightType::Directional && l->shadows != LightShadows::None) {
            sun = l;
            break;
        }
    }
    if (!sun || QualitySettings::shadows() == ShadowQuality::Disable) {
        // Texture 0 replaces the map of an earlier camera, which would otherwise still be set for
        // this one.
        device.SetShadow(0, Matrix4x4::identity(), 0, 0);
        return;
    }
    const int size = QualitySettings::shadows() == ShadowQuality::All ? 2048 : 1024;
    if (!shadow_->Ensure(size)) {
        device.SetShadow(0, Matrix4x4::identity(), 0, 0);
        return;
    }
    // A box of the shadow distance around the middle of what the camera sees, looked at
    // along the light.
    float distance = std::max(QualitySettings::shadowDistance(), 1.0f);
    // With a shadow distance of 50 and a far plane at 1000, reach is 50, the centre lies 25 ahead
    // of the camera and `half` is 26. The eye stands 100 back along the light and the depth range
    // ends at 200, so the centre sits halfway through it and casters well outside the view still
    // fit.
    float reach = std::min(distance, camera.farClipPlane);
    Vector3 centre = camera.transform().position() + camera.transform().forward() * (reach * 0.5f);
    Quaternion facing = sun->transform().rotation();
    Vector3 eye = centre - (facing * Vector3::forward()) * (distance * 2);
    FrameConstants light;
    // The matrix places an observer at the eye, turned like the light; its inverse takes world
    // positions into the light's space.
    light.view = Matrix4x4::TRS(eye, facing, Vector3::one()).Inverse();
    float half = reach * 0.5f + 1;
    light.projection = Matrix4x4::Ortho(-half, half, -half, half, 0.1f, distance * 4);
    light.viewProjection = light.projection * light.view;
    light.cameraPosition = eye;

    shadowList_.Clear();
    for (Renderer* r : Renderer::All()) {
        if (!(sun->cullingMask & (1 << r->layer()))) continue;
        r->CollectForShadows(camera, light.viewProjection, shadowList_);
    }
    static Ref<Material> caster;
    // Looked up on first use and then kept for all later shadow maps.
    if (!caster) caster = Material::Create(Shader::Find("Hidden/Mavo/ShadowCaster"));
    device.SetShadow(0, Matrix4x4::identity(), 0, 0);  // the map is not sampled while drawn
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_->framebuffer);
    device.SetViewport(0, 0, size, size);
    device.SetScissor(nullptr);
    device.Clear(false, true, Color::black());
    device.BeginCamera(light);
    for (const RenderQueueItem& item : shadowList_.items()) {
        // Transparent items cast no shadow, whatever their flag says.
        if (!item.castShadows || !IsOpaque(item.queue)) continue;
        // The change is made on a copy, so the collected list stays as it was. The caster material
        // replaces the item's own, and the clip is dropped because it counts the camera's pixels,
        // not the map's.
        RenderQueueItem depthOnly = item;
        depthOnly.material = caster.Get();
        depthOnly.properties = nullptr;
        depthOnly.pass = 0;
        depthOnly.clip = Rect();
        try {
            device.Draw(depthOnly);
        } catch (const ContentError& e) {
            // One broken mesh loses its shadow; the remaining casters are still drawn.
            Log::Error("{}", e.what());
        }
    }
    device.SetRenderTarget(nullptr);
    // Clip space to texture space happens in the shader; it needs the light's matrix only.
    device.SetShadow(shadow_->texture, light.viewProjection, sun->shadowStrength,
                     sun->shadows == LightShadows::Soft ? 0.003f : 0.002f);
}

void RenderPipeline::DrawCamera(Camera& camera, RenderTexture* target, bool isBase) {
    GraphicsDevice& device = GraphicsDevice::Instance();
    // Invoked before the target, constants and draw list are set, so a handler that renders
    // another camera here overwrites nothing this one has prepared.
    camera.onPreRender.Invoke(&camera);
    device.SetRenderTarget(target);
    int tw = TargetWidth(target), th = TargetHeight(target);
    Rect r = camera.rect;
    int x = static_cast<int>(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(tw));
    int y = static_cast<int>(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(th));
    // The width is the difference of two truncated edges, so neighbouring cameras meet without a
    // gap. On a target 1001 wide, rectangles 0 to 0.5 and 0.5 to 1 share the edge at 500 and get
    // widths 500 and 501.
    int w = static_cast<int>(std::clamp(r.x + r.width, 0.0f, 1.0f) * static_cast<float>(tw)) - x;
    int h = static_cast<int>(std::clamp(r.y + r.height, 0.0f, 1.0f) * static_cast<float>(th)) - y;
    // A rectangle with no pixels ends the camera here: nothing is cleared and onPostRender is not
    // invoked.
    if (w <= 0 || h <= 0) return;
    device.SetViewport(x, y, w, h);
    // Clears keep to the camera's rectangle.
    Rect rectPixels(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                    static_cast<float>(h));
    device.SetScissor(&rectPixels);

    FrameConstants constants;
    constants.view = camera.worldToCameraMatrix();
    constants.projection = camera.projectionMatrix();
    constants.viewProjection = constants.projection * constants.view;
    constants.cameraPosition = camera.transform().position();
    device.BeginCamera(constants);
    device.SetEnvironment(constants.cameraPosition);

    bool drawSky = false;
    if (!isBase) {
        // Depth is cleared and colour kept, so an overlay is drawn in front of what the stack has
        // so far without erasing it.
        device.Clear(false, true, camera.backgroundColor);
    } else {
        switch (camera.clearFlags) {
            case CameraClearFlags::Skybox:
                drawSky = RenderSettings::skybox != nullptr;
                // Colour is cleared here too, so the background colour shows when no skybox is
                // set.
                device.Clear(true, true, camera.backgroundColor);
                break;
            case CameraClearFlags::SolidColor:
                device.Clear(true, true, camera.backgroundColor);
                break;
            case CameraClearFlags::Depth:
                device.Clear(false, true, camera.backgroundColor);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
    }
    device.SetScissor(nullptr);
    if (drawSky) {
        RenderQueueItem sky;
        sky.mesh = &Mesh::Quad();
        sky.material = RenderSettings::skybox.Get();
        // The inverse leads from clip space back to the world.
        sky.matrix = constants.viewProjection.Inverse();
        device.Draw(sky);
    }

    Prepare(camera);
    lastItemCount += static_cast<int>(list_.size());
    // Clip rectangles come in the camera's own pixels; the image it draws into may be smaller
    // or larger (the quality level's render scale), and the scissor counts the image's pixels.
    RenderTexture* own = camera.targetTexture.Get();
    // At a render scale of 0.5 a 1920 wide screen is drawn into 960 pixels, so `sx` is 0.5 and a
    // clip starting at x = 100 moves to 50. Clips without an area are left alone.
    const float sx = static_cast<float>(tw) / static_cast<float>(std::max(1, TargetWidth(own)));
    const float sy = static_cast<float>(th) / static_cast<float>(std::max(1, TargetHeight(own)));
    if (sx != 1.0f || sy != 1.0f) {
        for (RenderQueueItem& item : list_.items()) {
            Rect& c = item.clip;
            if (c.width > 0 && c.height > 0) c = Rect(c.x * sx, c.y * sy, c.width * sx, c.height * sy);
        }
    }
    // Opaque items go first, so that the depth copy and the AfterOpaque passes below see them
    // finished and nothing transparent yet.
    Submit(camera, true, false);
    if (camera.depthTextureMode != DepthTextureMode::None && target) {
        // Depth of the opaque geometry, for the passes and effects that read it.
        if (!depth_) depth_ = Make<DepthTexture>();
        // The shader texture is set only after a successful copy.
        if (depth_->CopyFrom(*target)) Shader::SetGlobalTexture("_CameraDepthTexture", depth_);
    }
    RunPasses(camera, RenderPassEvent::AfterOpaque, target);
    Submit(camera, false, true);
    RunPasses(camera, RenderPassEvent::AfterTransparent, target);

    // Effects read and rewrite the camera's image, so a camera drawing straight to the screen gets
    // none.
    if (target) RunPostEffects(camera, *target);
    device.SetScissor(nullptr);
    camera.onPostRender.Invoke(&camera);
}

// Fills `list_` with what the camera's culling mask lets through and sorts `order_` to match. Both
// are reused by the next camera, so the returned list holds until the next call.
const DrawList& RenderPipeline::Prepare(Camera& camera) {
    list_.Clear();
    const int mask = camera.cullingMask;
    auto& items = list_.items();
    // Stamps the layer on the items added since `from`, so renderers and sources need not set it
    // themselves.
    auto onLayer = [&](size_t from, int layer) {
        for (size_t i = from; i < items.size(); ++i) items[i].layer = layer;
    };
    for (Renderer* r : Renderer::All()) {
        if (!(mask & (1 << r->layer()))) continue;
        size_t from = items.size();
        r->Collect(camera, list_);
        onLayer(from, r->layer());
    }
    for (DrawListSource* s : DrawListSource::All()) {
        if (!(mask & (1 << s->layer()))) continue;
        size_t from = items.size();
        s->CollectDraws(camera, list_);
        onLayer(from, s->layer());
    }
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (const auto& q : QueuedMeshes()) {
        if (!(mask & (1 << q.layer))) continue;
        RenderQueueItem item;
        item.mesh = q.mesh.Get();
        item.material = q.material.Get();
        item.matrix = q.matrix;
        item.queue = q.material ? q.material->renderQueue() : RenderQueue::Geometry;
        // The distance is measured along the view direction: from the origin looking along z, a
        // mesh at (3, 0, 10) has depth 10.
        item.depth = Vector3::Dot(q.matrix.GetPosition() - eye, forward);
        item.layer = q.layer;
        list_.Add(item);
    }

    // One order for the whole list: queue, then sorting order, then distance (opaque
    // front to back, transparent back to front), then the order they were added.
    order_.resize(items.size());
    // Sorting indices leaves the items where they were added, and the index then serves as the
    // last tie-break. That gives std::sort, which is not stable, the same order every frame.
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
        const RenderQueueItem& a = items[ia];
        const RenderQueueItem& b = items[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Of two items at depths 2 and 8, opaque ones draw 2 first, so the depth test can reject
        // what lies behind; transparent ones draw 8 first, because blending needs the background
        // in place.
        if (a.depth != b.depth) return IsOpaque(a.queue) ? a.depth < b.depth : a.depth > b.depth;
        return ia < ib;
    });
    return list_;
}

// Draws one half or both halves of the sorted list. It relies on the `order_` from the latest
// Prepare, so nothing may refill the list between the two calls in DrawCamera.
void RenderPipeline::Submit(Camera& camera, bool opaque, bool transparent) {
    GraphicsDevice& device = GraphicsDevice::Instance();
    const auto& items = list_.items();
    for (uint32_t i : order_) {
        const RenderQueueItem& item = items[i];
        bool isOpaque = IsOpaque(item.queue);
        if ((isOpaque && !opaque) || (!isOpaque && !transparent)) continue;
        try {
            // Just ContentError is caught per item; other exceptions end the camera's drawing.
            device.Draw(item);
        } catch (const ContentError& e) {
            // A broken mesh is named once per draw attempt and skipped; the frame goes on.
            Log::Error("{}", e.what());
        }
    }
}

// Runs for the base and for each overlay drawn, so a pass executes once per camera in the stack. A
// queued pass makes DrawStack take an image, so `target` is not null there.
void RenderPipeline::RunPasses(Camera& camera, RenderPassEvent event, RenderTexture* target) {
    for (RenderPass* pass : queued_) {
        if (pass->renderPassEvent != event) continue;
        RenderContext context;
        context.camera = &camera;
        context.colorTarget = target;
        pass->Execute(context);
        // Passes may bind other targets; drawing goes on into the camera's image.
        GraphicsDevice::Instance().SetRenderTarget(target);
    }
}

// Chains the effects through temporaries, since an effect cannot read the image it is writing.
// With effects A, B and C the image is copied to T1, A goes from T1 to T2, B from T2 to T3, and C
// from T3 back into the image.
void RenderPipeline::RunPostEffects(Camera& camera, RenderTexture& image) {
    // Collected up front because the loop has to know which effect is the last.
    std::vector<PostEffect*> effects;
    for (PostEffect* e : camera.sceneObject().GetComponents<PostEffect>()) {
        if (e->IsActiveAndEnabled()) effects.push_back(e);
    }
    if (effects.empty()) return;
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetScissor(nullptr);
    Ref<RenderTexture> source = RenderTexture::GetTemporary(image.width(), image.height(), 0, image.format());
    device.Blit(&image, source.Get());
    for (size_t i = 0; i < effects.size(); ++i) {
        bool last = i + 1 == effects.size();
        Ref<RenderTexture> destination =
            last ? Ref<RenderTexture>(&image)
                 : RenderTexture::GetTemporary(image.width(), image.height(), 0, image.format());
        try {
            effects[i]->OnRenderImage(*source, *destination);
        } catch (const std::exception& e) {
            Log::Error("post effect on camera \"{}\": {}", camera.name(), e.what());
            // A failed effect is replaced by a plain copy, so the next effect, or the final image,
            // still gets a picture.
            device.Blit(source.Get(), destination.Get());
        }
        // The source is finished with once its effect has run. After the last round `source` is
        // the image itself, which is not released because the loop has ended.
        RenderTexture::ReleaseTemporary(source.Get());
        source = destination;
    }
    // The effects leave other targets bound; an overlay or handler that follows expects the
    // camera's image.
    device.SetRenderTarget(&image);
}

void RenderContext::Blit(RenderTexture& source, RenderTexture& destination, Material* material,
                         int pass) const {
    GraphicsDevice& device = GraphicsDevice::Instance();
    // Reading and writing one texture in the same draw is undefined in GL, so the picture goes
    // through a temporary copy.
    if (&source == &destination) {
        Ref<RenderTexture> copy =
            RenderTexture::GetTemporary(source.width(), source.height(), 0, source.format());
        device.Blit(&source, copy.Get());
        device.Blit(copy.Get(), &destination, material, pass);
        RenderTexture::ReleaseTemporary(copy.Get());
        return;
    }
    device.Blit(&source, &destination, material, pass);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    GraphicsDevice::Instance().Blit(source, destination, material, pass);
}

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer) {
    // Nothing is drawn yet. The request is seen by every camera whose mask includes the layer and
    // lasts until the end of the next RenderFrame, so a mesh that should stay visible must be
    // queued again each frame.
    QueuedMeshes().push_back({Ref<Mesh>(&mesh), Ref<Material>(&material), matrix, layer});
}

}  // namespace mavo
