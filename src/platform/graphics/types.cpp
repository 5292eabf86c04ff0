// The drawing layer's classes for Lua and templates, in the module `Engine`.

#include "platform/script/types.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/light.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite_renderer.h"

namespace mavo {

namespace {
// Builds the table that ties script names to native members: each entry pairs a string with an
// enum value, a member pointer or a small lambda, and hands it to the Types object passed in.
// RegisterGraphicsTypes calls four helpers in turn: enums, assets, components, then settings that
// have no instance. Where a native signature does not suit a script call, a captureless lambda
// adapts it, wrapping a raw pointer in a Ref, checking an index or filling a nested struct. The
// unary plus turns such a lambda into a plain function pointer. The helpers keep no state of their
// own.
void RegisterEnums(Types& types) {
    // SolidColor and Color are two script names for one value, so a script may use either and
    // native code sees no difference. The lists are written by hand: an enumerator added to the
    // C++ enum has no script name until it gets an entry here.
    types.Enum<CameraClearFlags>("Engine.CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                             {"SolidColor", CameraClearFlags::SolidColor},
                                                             {"Color", CameraClearFlags::SolidColor},
                                                             {"Depth", CameraClearFlags::Depth},
                                                             {"Nothing", CameraClearFlags::Nothing}});
    types.Enum<CameraRenderType>("Engine.CameraRenderType",
                                 {{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});
    types.Enum<DepthTextureMode>("Engine.DepthTextureMode",
                                 {{"None", DepthTextureMode::None},
                                  {"Depth", DepthTextureMode::Depth},
                                  {"DepthNormals", DepthTextureMode::DepthNormals}});
    types.Enum<LightType>(
        "Engine.LightType",
        {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    types.Enum<LightShadows>(
        "Engine.LightShadows",
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    types.Enum<ShadowCastingMode>("Engine.ShadowCastingMode",
                                  {{"Off", ShadowCastingMode::Off},
                                   {"On", ShadowCastingMode::On},
                                   {"TwoSided", ShadowCastingMode::TwoSided},
                                   {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
    types.Enum<FilterMode>("Engine.FilterMode", {{"Point", FilterMode::Point},
                                                 {"Bilinear", FilterMode::Bilinear},
                                                 {"Trilinear", FilterMode::Trilinear}});
    types.Enum<TextureWrapMode>("Engine.TextureWrapMode", {{"Repeat", TextureWrapMode::Repeat},
                                                           {"Clamp", TextureWrapMode::Clamp},
                                                           {"Mirror", TextureWrapMode::Mirror}});
    types.Enum<TextureFormat>("Engine.TextureFormat", {{"Alpha8", TextureFormat::Alpha8},
                                                       {"RGB24", TextureFormat::RGB24},
                                                       {"RGBA32", TextureFormat::RGBA32},
                                                       {"ARGB32", TextureFormat::ARGB32}});
    // RenderTexture's GetTemporary takes this enum as its last argument and falls back to ARGB32
    // when a script leaves it out.
    types.Enum<RenderTextureFormat>("Engine.RenderTextureFormat",
                                    {{"ARGB32", RenderTextureFormat::ARGB32},
                                     {"Depth", RenderTextureFormat::Depth},
                                     {"ARGBHalf", RenderTextureFormat::ARGBHalf},
                                     {"DefaultHDR", RenderTextureFormat::DefaultHDR},
                                     {"RGB111110Float", RenderTextureFormat::RGB111110Float},
                                     {"Default", RenderTextureFormat::Default}});
    types.Enum<AmbientMode>("Engine.AmbientMode", {{"Skybox", AmbientMode::Skybox},
                                                   {"Trilight", AmbientMode::Trilight},
                                                   {"Flat", AmbientMode::Flat},
                                                   {"Custom", AmbientMode::Custom}});
    types.Enum<FogMode>("Engine.FogMode", {{"Linear", FogMode::Linear},
                                           {"Exponential", FogMode::Exponential},
                                           {"ExponentialSquared", FogMode::ExponentialSquared}});
    types.Enum<ShadowQuality>("Engine.ShadowQuality", {{"Disable", ShadowQuality::Disable},
                                                       {"HardOnly", ShadowQuality::HardOnly},
                                                       {"All", ShadowQuality::All}});
    // ParticleSystem's Stop uses StopEmitting from this enum as its default, so a script that
    // wants StopEmittingAndClear has to pass it explicitly.
    types.Enum<ParticleSystemStopBehavior>(
        "Engine.ParticleSystemStopBehavior",
        {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
         {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});
    types.Enum<ParticleSystemSimulationSpace>(
        "Engine.ParticleSystemSimulationSpace",
        {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    // The shapeType property of ParticleSystem reads and writes this enum directly on the system's
    // shape settings.
    types.Enum<ParticleSystemShapeType>("Engine.ParticleSystemShapeType",
                                        {{"Sphere", ParticleSystemShapeType::Sphere},
                                         {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                         {"Cone", ParticleSystemShapeType::Cone},
                                         {"Box", ParticleSystemShapeType::Box},
                                         {"Circle", ParticleSystemShapeType::Circle}});
    types.Enum<ParticleSystemCurveMode>("Engine.ParticleSystemCurveMode",
                                        {{"Constant", ParticleSystemCurveMode::Constant},
                                         {"Curve", ParticleSystemCurveMode::Curve},
                                         {"TwoCurves", ParticleSystemCurveMode::TwoCurves},
                                         {"TwoConstants", ParticleSystemCurveMode::TwoConstants}});
}

// Registers the objects that components refer to. Base classes come before the classes that name
// them: Texture precedes Texture2D and RenderTexture. Setters that take an asset receive a raw
// pointer from the script side and wrap it in a Ref before the native call, because those native
// functions take a Ref.
void RegisterAssets(Types& types) {
    // There is no constructor here, so scripts obtain a shader through Find. The SetGlobal and
    // keyword functions are static and belong to no single shader. PropertyToID is a free function
    // in C++, and the lambda makes it appear as a static of Shader. SetGlobalTexture needs its
    // lambda to turn the script's Texture pointer into a Ref.
    types.Class<Shader, Object>("Engine.Shader")
        .Property("name", &Shader::name)
        .Property("renderQueue", &Shader::renderQueue)
        .Property("isSupported", &Shader::isSupported)
        .Property("passCount", &Shader::passCount)
        .Static("Find", &Shader::Find)
        .Static(
            "PropertyToID", +[](const std::string& name) { return PropertyToID(name); })
        .Static("SetGlobalFloat", &Shader::SetGlobalFloat)
        .Static("SetGlobalVector", &Shader::SetGlobalVector)
        .Static("SetGlobalColor", &Shader::SetGlobalColor)
        .Static("SetGlobalMatrix", &Shader::SetGlobalMatrix)
        .Static(
            "SetGlobalTexture",
            +[](const std::string& name, Texture* t) { Shader::SetGlobalTexture(name, Ref<Texture>(t)); })
        .Static("GetGlobalFloat", &Shader::GetGlobalFloat)
        .Static("GetGlobalColor", &Shader::GetGlobalColor)
        .Static("GetGlobalVector", &Shader::GetGlobalVector)
        .Static("EnableKeyword", &Shader::EnableKeyword)
        .Static("DisableKeyword", &Shader::DisableKeyword)
        .Static("IsKeywordEnabled", &Shader::IsKeywordEnabled);

    // A script builds a material from a shader. The value setters and getters go through lambdas
    // whose key is a std::string, which fixes the script form of each call to a property name
    // rather than a numeric id. The getters take the material as const, so reading a value through
    // them cannot call a mutating overload. Keyword calls need no adapting and are bound directly;
    // unlike Shader's functions of the same names, they act on one material.
    types.Class<Material, Object>("Engine.Material")
        .Constructor<Shader*>()
        .Property("name", &Material::name, &Material::SetName)
        .Property("shader", &Material::shader, &Material::SetShader)
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
        .Property("color", &Material::color, &Material::SetMainColor)
        .Property(
            "mainTexture", &Material::mainTexture,
            +[](Material& m, Texture* t) { m.SetMainTexture(Ref<Texture>(t)); })
        .Property("passCount", &Material::passCount)
        .Method(
            "SetFloat", +[](Material& m, const std::string& n, float v) { m.SetFloat(n, v); })
        .Method(
            "SetInt", +[](Material& m, const std::string& n, int v) { m.SetInt(n, v); })
        .Method(
            "SetColor", +[](Material& m, const std::string& n, Color v) { m.SetColor(n, v); })
        .Method(
            "SetVector", +[](Material& m, const std::string& n, Vector4 v) { m.SetVector(n, v); })
        .Method(
            "SetMatrix", +[](Material& m, const std::string& n, const Matrix4x4& v) { m.SetMatrix(n, v); })
        .Method(
            "SetTexture",
            +[](Material& m, const std::string& n, Texture* t) { m.SetTexture(n, Ref<Texture>(t)); })
        .Method(
            "GetFloat", +[](const Material& m, const std::string& n) { return m.GetFloat(n); })
        .Method(
            "GetInt", +[](const Material& m, const std::string& n) { return m.GetInt(n); })
        .Method(
            "GetColor", +[](const Material& m, const std::string& n) { return m.GetColor(n); })
        .Method(
            "GetVector", +[](const Material& m, const std::string& n) { return m.GetVector(n); })
        .Method(
            "GetMatrix", +[](const Material& m, const std::string& n) { return m.GetMatrix(n); })
        .Method(
            "GetTexture", +[](const Material& m, const std::string& n) { return m.GetTexture(n); })
        .Method(
            "HasProperty", +[](const Material& m, const std::string& n) { return m.HasProperty(n); })
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
        .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial);

    // Holds values that a script fills in and then passes to Renderer's SetPropertyBlock;
    // Renderer's GetPropertyBlock works the other way and takes a block from the caller to write
    // into. Only SetTexture needs a lambda, since it alone takes a Ref.
    types.Class<MaterialPropertyBlock, Object>("Engine.MaterialPropertyBlock")
        .Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::isEmpty)
        .Method("SetFloat", &MaterialPropertyBlock::SetFloat)
        .Method("SetInt", &MaterialPropertyBlock::SetInt)
        .Method("SetColor", &MaterialPropertyBlock::SetColor)
        .Method("SetVector", &MaterialPropertyBlock::SetVector)
        .Method("SetMatrix", &MaterialPropertyBlock::SetMatrix)
        .Method(
            "SetTexture", +[](MaterialPropertyBlock& b, const std::string& n,
                              Texture* t) { b.SetTexture(n, Ref<Texture>(t)); })
        .Method("GetFloat", &MaterialPropertyBlock::GetFloat)
        .Method("GetColor", &MaterialPropertyBlock::GetColor)
        .Method("GetVector", &MaterialPropertyBlock::GetVector)
        .Method("GetTexture", &MaterialPropertyBlock::GetTexture)
        .Method("HasProperty", &MaterialPropertyBlock::HasProperty)
        .Method("Clear", &MaterialPropertyBlock::Clear);

    // The shared base of the texture classes, with no constructor of its own. filterMode and
    // wrapMode go through setter functions, so native code can react to a change, while anisoLevel
    // is bound as a bare member and a write to it calls no setter. Width, height and name can only
    // be read through these entries.
    types.Class<Texture, Object>("Engine.Texture")
        .Property("name", &Texture::name)
        .Property("width", &Texture::width)
        .Property("height", &Texture::height)
        .Property("filterMode", &Texture::filterMode, &Texture::SetFilterMode)
        .Property("wrapMode", &Texture::wrapMode, &Texture::SetWrapMode)
        .Field("anisoLevel", &Texture::anisoLevel);

    // The constructor takes two integers. Apply's one default is true, so Apply() and Apply(true)
    // are the same call. whiteTexture and blackTexture return the address of the object their
    // native functions return by reference, so a script gets that very texture and not a copy;
    // pixels it changes there change for every other user of it.
    types.Class<Texture2D, Texture>("Engine.Texture2D")
        .Constructor<int, int>()
        .Property("format", &Texture2D::format)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("Apply", &Texture2D::Apply, {Value(true)})
        .Method("Resize", &Texture2D::Resize)
        .Method(
            "LoadImage",
            +[](Texture2D& t, const std::string& bytes) {
                // The script string serves as a byte buffer. Its length comes from size(), so zero
                // bytes inside the image data do not cut it short. The span only borrows the
                // string's storage and copies nothing, so it is valid for the length of this call
                // and must not be kept afterwards. An empty string gives an empty span.
                return t.LoadImage(
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            })
        .StaticProperty(
            "whiteTexture", +[] { return &Texture2D::whiteTexture(); })
        .StaticProperty(
            "blackTexture", +[] { return &Texture2D::blackTexture(); });

    // The script name Release is bound to ReleaseBuffers, so look for that name when tracing a
    // call into native code. It is an instance method, whereas ReleaseTemporary is static and is
    // the counterpart of GetTemporary. The static active property is shared by all callers: a
    // script that sets it should put the earlier value back when it is done.
    types.Lazy<RenderTexture, Texture>("Engine.RenderTexture")
        .Constructor<int, int, int>()
        .Property("depth", &RenderTexture::depth)
        .Property("format", &RenderTexture::format)
        .Method("Create", &RenderTexture::Create)
        .Method("Release", &RenderTexture::ReleaseBuffers)
        .Method("IsCreated", &RenderTexture::IsCreated)
        .Static("GetTemporary",
                +[](int w, int h, int depth, RenderTextureFormat format) {
                    // The two defaults fill the last two parameters, depth and format.
                    // GetTemporary(256, 128) therefore arrives as 256, 128, 0, ARGB32, and
                    // GetTemporary(256, 128, 24) changes only the depth. The default format is
                    // stored as an int because Value is given the enum's number. Width and height
                    // have no default and must be passed.
                    return RenderTexture::GetTemporary(w, h, depth, format);
                },
                {Value(0), Value(static_cast<int>(RenderTextureFormat::ARGB32))})
        .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
        .StaticProperty("active", &RenderTexture::active, &RenderTexture::SetActive);

    // Scripts can set bounds themselves through the property or have them worked out by
    // RecalculateBounds. quad and cube give the address of the mesh that Quad and Cube return by
    // reference, so Clear or SetBounds on one of them alters the shared mesh rather than a private
    // copy.
    types.Class<Mesh, Object>("Engine.Mesh")
        .Constructor<>()
        .Property("name", &Mesh::name, &Mesh::SetName)
        .Property("vertexCount", &Mesh::vertexCount)
        .Property("subMeshCount", &Mesh::subMeshCount, &Mesh::SetSubMeshCount)
        .Property("bounds", &Mesh::bounds, &Mesh::SetBounds)
        .Method("RecalculateBounds", &Mesh::RecalculateBounds)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals)
        .Method("MarkDynamic", &Mesh::MarkDynamic)
        .Method("Clear", &Mesh::Clear)
        .StaticProperty("quad", +[] { return &Mesh::Quad(); })
        .StaticProperty("cube", +[] { return &Mesh::Cube(); });

    // Without a constructor or any setter here, a sprite is made in one step by Create and its
    // texture, rect, pivot and scale stay read-only to scripts. To change one of them, a script
    // creates another sprite.
    types.Class<Sprite, Object>("Engine.Sprite")
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Static("Create",
                +[](Texture* t, Rect rect, Vector2 pivot, float ppu) {
                    // The single default belongs to the last parameter, so Create(texture, rect,
                    // pivot) uses 100 for ppu. The texture pointer is wrapped in a Ref, as the
                    // native Create expects.
                    return Sprite::Create(Ref<Texture>(t), rect, pivot, ppu);
                },
                {Value(100.0f)});
}

// Registers what is attached to objects in a scene. Renderer comes before the classes that derive
// from it, so they share its material, sorting, shadow and property block entries and add only
// their own.
void RegisterComponents(Types& types) {
    // Plain settings are bound as fields, while fieldOfView and aspect go through setters, with
    // ResetAspect beside them. The pixel sizes and the three matrices are read-only. The camera
    // stack is not handed out as a list: scripts change it through AddToStack and RemoveFromStack
    // and walk it with stackCount and GetStackCamera. Both main and allCamerasCount are static and
    // read-only.
    types.Class<Camera, Behaviour>("Engine.Camera")
        .Constructor<>()
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Property("aspect", &Camera::aspect, &Camera::SetAspect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("allowHDR", &Camera::allowHDR)
        .Field("allowMSAA", &Camera::allowMSAA)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
        .Field("renderType", &Camera::renderType)
        .Field("renderPostProcessing", &Camera::renderPostProcessing)
        .Field("filterRenderPostProcessing", &Camera::filterRenderPostProcessing)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix)
        .Property("projectionMatrix", &Camera::projectionMatrix)
        .Property("cameraToWorldMatrix", &Camera::cameraToWorldMatrix)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .Method("ResetAspect", &Camera::ResetAspect)
        .Method("Render", &Camera::Render)
        .Method(
            "AddToStack",
            +[](Camera& c, Camera* overlay, int index) {
                // The reference matters: the insert below must change the camera's own list. No
                // search is made for the overlay first, so adding the same camera twice stores two
                // entries.
                auto& stack = c.cameraStack();
                // An index outside the list is pulled to the nearest end instead of failing. With
                // three cameras stacked, -1 becomes 0 and inserts at the front, while 99 becomes 3
                // and appends. The upper limit is the size itself, not size minus one, because
                // inserting at end() is valid. The cast gives std::clamp three arguments of one
                // type.
                auto at = std::clamp(index, 0, static_cast<int>(stack.size()));
                stack.insert(stack.begin() + at, Handle<Camera>(overlay));
            })
        .Method(
            "RemoveFromStack",
            +[](Camera& c, Camera* overlay) {
                // Drops every entry whose handle gives this camera, so duplicates go in a single
                // call. If none matches, the stack stays as it was and no error is raised.
                std::erase_if(c.cameraStack(), [&](const Handle<Camera>& h) { return h.Get() == overlay; });
            })
        .Property(
            "stackCount", +[](const Camera& c) { return static_cast<int>(c.cameraStack().size()); })
        .Method(
            "GetStackCamera",
            +[](const Camera& c, int index) -> Camera* {
                // Indexes count from zero. With two cameras stacked, 0 and 1 are accepted, while
                // -1 and 2 throw. This is stricter than AddToStack, which clamps, because there is
                // no sensible camera to return for a bad position. The negative test runs before
                // the cast to an unsigned type.
                if (index < 0 || static_cast<size_t>(index) >= c.cameraStack().size())
                    throw ArgumentError("stack index out of range");
                return c.cameraStack()[static_cast<size_t>(index)].Get();
            })
        .StaticProperty("main", &Camera::main)
        .StaticProperty("allCamerasCount", &Camera::allCamerasCount);

    // Each light setting is a bare member, so no setter of Light runs when a script writes one.
    // Code that depends on these values has to read them when it needs them; it gets no notice of
    // a change.
    types.Class<Light, Behaviour>("Engine.Light")
        .Constructor<>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("cullingMask", &Light::cullingMask)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);

    // sharedMesh and mesh are separate pairs of functions, not two names for one, so keep each
    // getter with its own setter. Both setters wrap the script's pointer in a Ref.
    types.Class<MeshFilter, Component>("Engine.MeshFilter")
        .Constructor<>()
        .Property(
            "sharedMesh", &MeshFilter::sharedMesh,
            +[](MeshFilter& f, Mesh* m) { f.SetSharedMesh(Ref<Mesh>(m)); })
        .Property(
            "mesh", &MeshFilter::mesh, +[](MeshFilter& f, Mesh* m) { f.SetMesh(Ref<Mesh>(m)); });

    // No constructor is registered, so scripts create one of the derived renderers instead.
    // Materials come in two families, shared and non-shared, each with a property for a single
    // material and a method that takes an index. materialCount is taken from the shared list.
    types.Class<Renderer, Behaviour>("Engine.Renderer")
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("material", &Renderer::material, &Renderer::SetMaterial)
        .Property(
            "materialCount", +[](const Renderer& r) { return static_cast<int>(r.sharedMaterials().size()); })
        .Method(
            "GetSharedMaterial",
            +[](const Renderer& r, int i) -> Material* {
                // The list is bound by const reference, which avoids copying it when the function
                // returns a reference. For a list of three materials, 0 to 2 are valid; -1 and 3
                // throw an ArgumentError.
                const auto& list = r.sharedMaterials();
                if (i < 0 || static_cast<size_t>(i) >= list.size())
                    throw ArgumentError("material index out of range");
                return list[static_cast<size_t>(i)].Get();
            })
        .Method(
            "GetMaterial",
            +[](Renderer& r, int i) -> Material* {
                // Unlike GetSharedMaterial, this takes the renderer as non-const and asks for
                // materials(), so the call is allowed to change the renderer. Use the shared
                // version when only reading. The index is checked against this list and not
                // against the one materialCount measures.
                const auto& list = r.materials();
                if (i < 0 || static_cast<size_t>(i) >= list.size())
                    throw ArgumentError("material index out of range");
                return list[static_cast<size_t>(i)].Get();
            })
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("sortingLayerID", &Renderer::sortingLayerID)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Property("bounds", &Renderer::bounds)
        .Property("isVisible", &Renderer::isVisible)
        .Method(
            "SetPropertyBlock",
            +[](Renderer& r, MaterialPropertyBlock* b) {
                // A null pointer must not be dereferenced to form a reference, so the two cases
                // call different overloads: a real block is passed by reference, and a missing one
                // becomes an explicit nullptr.
                if (b)
                    r.SetPropertyBlock(*b);
                else
                    r.SetPropertyBlock(nullptr);
            })
        .Method(
            "GetPropertyBlock", +[](const Renderer& r, MaterialPropertyBlock& b) { r.GetPropertyBlock(b); })
        .Method("HasPropertyBlock", &Renderer::HasPropertyBlock);

    // Adds nothing but a constructor; whatever a script does with a mesh renderer comes from the
    // Renderer entries. The mesh itself is set on MeshFilter.
    types.Lazy<MeshRenderer, Renderer>("Engine.MeshRenderer").Constructor<>();

    // The one enum registered outside RegisterEnums; it sits beside the skinned renderer.
    types.Enum<SkinWeights>("Engine.SkinWeights", {{"None", SkinWeights::None},
                                                   {"OneBone", SkinWeights::OneBone},
                                                   {"TwoBones", SkinWeights::TwoBones},
                                                   {"FourBones", SkinWeights::FourBones},
                                                   {"Unlimited", SkinWeights::Unlimited}});
    // Here the renderer has its own sharedMesh, where MeshRenderer has none. Of the bones, scripts
    // see only the number, cast from the container's unsigned size to int.
    types.Class<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer")
        .Constructor<>()
        .Property(
            "sharedMesh", &SkinnedMeshRenderer::sharedMesh,
            +[](SkinnedMeshRenderer& r, Mesh* m) { r.SetSharedMesh(Ref<Mesh>(m)); })
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen)
        .Field("quality", &SkinnedMeshRenderer::quality)
        .Property(
            "boneCount", +[](const SkinnedMeshRenderer& r) { return static_cast<int>(r.bones.size()); });

    // All four properties go through setter functions, so the renderer is told of each change.
    // Only the sprite setter needs a lambda, to wrap the pointer in a Ref.
    types.Class<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
        .Constructor<>()
        .Property(
            "sprite", &SpriteRenderer::sprite,
            +[](SpriteRenderer& r, Sprite* s) { r.SetSprite(Ref<Sprite>(s)); })
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);

    // Points are reached one at a time through SetPosition and GetPosition, and the number of
    // points is writable. Widths, colours and flags are bare members and call no setter.
    types.Class<LineRenderer, Renderer>("Engine.LineRenderer")
        .Constructor<>()
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);

    // Scripts can read positionCount but not set it, unlike on LineRenderer, and no entry writes a
    // single point. What they can do to the points is call Clear, and adjust time,
    // minVertexDistance and emitting.
    types.Class<TrailRenderer, Renderer>("Engine.TrailRenderer")
        .Constructor<>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Property("positionCount", &TrailRenderer::positionCount)
        .Method("Clear", &TrailRenderer::Clear);

    // Flattens the nested main, emission, shape and lifetime settings into plain properties. Curve
    // values are read through GetConstantMax as one number, and a write replaces the curve, so
    // startSize = startSize turns a varying size into a constant. Setting only sizeOverLifetimeEnd
    // enables the change and keeps whatever start value was there. Defaults fill trailing
    // parameters: Stop() passes true and StopEmitting, and Simulate(2) passes 2, true, false.
    types.Class<ParticleSystem, Behaviour>("Engine.ParticleSystem")
        .Constructor<>()
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("isPaused", &ParticleSystem::isPaused)
        .Property("isStopped", &ParticleSystem::isStopped)
        .Property("isEmitting", &ParticleSystem::isEmitting)
        .Property("time", &ParticleSystem::time)
        .Property("particleCount", &ParticleSystem::particleCount)
        // The settings an effect's template gives; a curve set from one number is that constant.
        .Property(
            "duration", +[](const ParticleSystem& p) { return p.main.duration; },
            +[](ParticleSystem& p, float v) { p.main.duration = v; })
        .Property(
            "loop", +[](const ParticleSystem& p) { return p.main.loop; },
            +[](ParticleSystem& p, bool v) { p.main.loop = v; })
        .Property(
            "simulationSpeed", +[](const ParticleSystem& p) { return p.main.simulationSpeed; },
            +[](ParticleSystem& p, float v) { p.main.simulationSpeed = v; })
        .Property(
            "startDelay", +[](const ParticleSystem& p) { return p.main.startDelay.GetConstantMax(); },
            +[](ParticleSystem& p, float v) { p.main.startDelay = v; })
        .Property(
            "startLifetime", +[](const ParticleSystem& p) { return p.main.startLifetime.GetConstantMax(); },
            +[](ParticleSystem& p, float v) { p.main.startLifetime = v; })
        .Property(
            "startSpeed", +[](const ParticleSystem& p) { return p.main.startSpeed.GetConstantMax(); },
            +[](ParticleSystem& p, float v) { p.main.startSpeed = v; })
        .Property(
            "startSize", +[](const ParticleSystem& p) { return p.main.startSize.GetConstantMax(); },
            +[](ParticleSystem& p, float v) { p.main.startSize = v; })
        .Property(
            "startColor", +[](const ParticleSystem& p) { return p.main.startColor; },
            +[](ParticleSystem& p, Color v) { p.main.startColor = v; })
        .Property(
            "gravityModifier", +[](const ParticleSystem& p) { return p.main.gravityModifier; },
            +[](ParticleSystem& p, float v) { p.main.gravityModifier = v; })
        .Property(
            "maxParticles", +[](const ParticleSystem& p) { return p.main.maxParticles; },
            +[](ParticleSystem& p, int v) { p.main.maxParticles = v; })
        .Property(
            "emissionRate", +[](const ParticleSystem& p) { return p.emission.rateOverTime.GetConstantMax(); },
            +[](ParticleSystem& p, float v) { p.emission.rateOverTime = v; })
        .Property(
            "burstCount", +[](const ParticleSystem& p) { return p.emission.burstCount(); })
        .Property(
            "shapeType", +[](const ParticleSystem& p) { return p.shape.shapeType; },
            +[](ParticleSystem& p, ParticleSystemShapeType v) { p.shape.shapeType = v; })
        .Property(
            "shapeRadius", +[](const ParticleSystem& p) { return p.shape.radius; },
            +[](ParticleSystem& p, float v) { p.shape.radius = v; })
        .Property(
            "shapeAngle", +[](const ParticleSystem& p) { return p.shape.angle; },
            +[](ParticleSystem& p, float v) { p.shape.angle = v; })
        // Colour and size over a particle's life run from the start value to the end value;
        // setting either end switches the change on.
        .Property(
            "colorOverLifetimeStart", +[](const ParticleSystem& p) { return p.colorOverLifetime.start; },
            +[](ParticleSystem& p, Color v) { p.colorOverLifetime.enabled = true; p.colorOverLifetime.start = v; })
        .Property(
            "colorOverLifetimeEnd", +[](const ParticleSystem& p) { return p.colorOverLifetime.end; },
            +[](ParticleSystem& p, Color v) { p.colorOverLifetime.enabled = true; p.colorOverLifetime.end = v; })
        .Property(
            "sizeOverLifetimeStart", +[](const ParticleSystem& p) { return p.sizeOverLifetime.start; },
            +[](ParticleSystem& p, float v) { p.sizeOverLifetime.enabled = true; p.sizeOverLifetime.start = v; })
        .Property(
            "sizeOverLifetimeEnd", +[](const ParticleSystem& p) { return p.sizeOverLifetime.end; },
            +[](ParticleSystem& p, float v) { p.sizeOverLifetime.enabled = true; p.sizeOverLifetime.end = v; })
        .Method("Play", &ParticleSystem::Play, {Value(true)})
        .Method("Pause", &ParticleSystem::Pause, {Value(true)})
        .Method("Stop", &ParticleSystem::Stop,
                {Value(true), Value(static_cast<int>(ParticleSystemStopBehavior::StopEmitting))})
        .Method("Clear", &ParticleSystem::Clear, {Value(true)})
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Simulate", &ParticleSystem::Simulate, {Value(true), Value(false)})
        .Method("IsAlive", &ParticleSystem::IsAlive);

    types.Class<ParticleSystemRenderer, Renderer>("Engine.ParticleSystemRenderer")
        .Constructor<>()
        .Field("minParticleSize", &ParticleSystemRenderer::minParticleSize)
        .Field("maxParticleSize", &ParticleSystemRenderer::maxParticleSize);
}

// Unlike the classes above, these three groups have no instances: every entry is static, so a
// script's change applies to the whole program and not to one object or scene component.
void RegisterSettings(Types& types) {
    // Every entry is a static member bound directly, so script and native code share one copy and
    // a write runs no setter.
    types.Statics("Engine.RenderSettings")
        .StaticField("ambientMode", &RenderSettings::ambientMode)
        .StaticField("ambientLight", &RenderSettings::ambientLight)
        .StaticField("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .StaticField("ambientEquatorColor", &RenderSettings::ambientEquatorColor)
        .StaticField("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .StaticField("ambientIntensity", &RenderSettings::ambientIntensity)
        .StaticField("fog", &RenderSettings::fog)
        .StaticField("fogMode", &RenderSettings::fogMode)
        .StaticField("fogColor", &RenderSettings::fogColor)
        .StaticField("fogStartDistance", &RenderSettings::fogStartDistance)
        .StaticField("fogEndDistance", &RenderSettings::fogEndDistance)
        .StaticField("fogDensity", &RenderSettings::fogDensity)
        .StaticField("skybox", &RenderSettings::skybox);

    // Level, shadows and renderScale change through setter functions, whereas supportsHDR and
    // vSyncCount are written straight to the static members. shadowDistance and antiAliasing are
    // read-only here. SetQualityLevel's default of true fills its last parameter.
    types.Statics("Engine.QualitySettings")
        .Static("GetQualityLevel", &QualitySettings::GetQualityLevel)
        .Static("SetQualityLevel", &QualitySettings::SetQualityLevel, {Value(true)})
        .StaticProperty("shadows", &QualitySettings::shadows, &QualitySettings::SetShadows)
        .StaticProperty("shadowDistance", &QualitySettings::shadowDistance)
        .StaticProperty("antiAliasing", &QualitySettings::antiAliasing)
        .StaticProperty("renderScale", &QualitySettings::renderScale, &QualitySettings::SetRenderScale)
        .StaticField("supportsHDR", &QualitySettings::supportsHDR)
        .StaticField("vSyncCount", &QualitySettings::vSyncCount);

    types.Statics("Engine.Graphics")
        .Static("Blit",
                +[](Texture* source, RenderTexture* destination, Material* material, int pass) {
                    // The defaults cover material and pass, so Blit(source, destination) arrives
                    // with an empty value for the material and -1 for the pass. Because arguments
                    // go by position, a script that wants a certain pass must also give the
                    // material before it.
                    Graphics::Blit(source, destination, material, pass);
                },
                {Value(), Value(-1)});
}
}  // namespace

// The only function here that other source files can call, since the helpers sit in an unnamed
// namespace. It needs a live Types object and registers everything in one go.
void RegisterGraphicsTypes(Types& types) {
    // Enums go first because later entries use them in their signatures, such as
    // RenderTextureFormat in GetTemporary and ParticleSystemShapeType in shapeType.
    RegisterEnums(types);
    RegisterAssets(types);
    // Runs after the assets, since component entries take and return Mesh, Material, Sprite and
    // MaterialPropertyBlock pointers.
    RegisterComponents(types);
    RegisterSettings(types);
}

}  // namespace mavo
