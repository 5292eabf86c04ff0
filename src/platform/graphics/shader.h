#pragma once
// Shaders: the ".shader" asset (GLSL ES 3.00 with passes and keywords) and the library of
// shaders by name.
//
// A shader file is JSON:
//   { "name": "Mavo/Unlit", "queue": 2000 | "Geometry" | "Transparent" ...,
//     "properties": { "_Color": { "type": "color", "default": [1, 1, 1, 1] },
//                     "_MainTex": { "type": "texture", "default": "white" } },
//     "keywords": ["_ALPHATEST_ON"],
//     "common": "GLSL shared by both stages",
//     "passes": [ { "name": "Forward", "blend": "off" | "alpha" | "additive" | "premultiplied"
//                   | ["srcAlpha", "oneMinusSrcAlpha"], "cull": "back" | "front" | "off",
//                   "zwrite": true, "ztest": "lequal" | "less" | "always" | ...,
//                   "vertex": "...", "fragment": "..." } ] }
// Each stage gets the prelude of built-in inputs (see `ShaderPrelude`), one `#define` per
// enabled keyword the shader declares, then the common code and its own source. A variant
// is compiled the first time a material with that keyword set draws with it.
//
// A shader that fails to compile logs its name and the GL log once and draws in the
// signal colour (magenta), as does a material whose shader is missing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/graphics/shader_property.h"

namespace mavo {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};
enum class CullMode { Off = 0, Front = 1, Back = 2 };
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

struct RenderState {
    bool blend = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    bool zwrite = true;
    CompareFunction ztest = CompareFunction::LessEqual;
    friend bool operator==(const RenderState&, const RenderState&) = default;
};

struct ShaderPass {
    std::string name;
    std::string vertex;
    std::string fragment;
    RenderState state;
};

struct ShaderPropertyInfo {
    std::string name;
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    ShaderValue defaultValue;
};

/// Queues: background 1000, geometry 2000, alpha test 2450, transparent 3000, overlay 4000.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;  // the last queue drawn as opaque
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class GpuProgram;
struct ShaderVariants;

class Shader final : public Asset {
public:
    Shader();
    ~Shader() override;

    /// Parses a shader file; throws `ContentError` naming `source` when it is malformed.
    static Ref<Shader> Parse(std::string_view text, const std::string& source);

    /// A shader's name is the one its file declares ("UI/PentagonColor"), by which the library,
    /// materials and scripts find it; only a file that declares none is named after itself.
    void NameAfterFile(std::string fileName) override;

    int renderQueue() const { return queue_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPass& pass(int index) const { return passes_.at(static_cast<size_t>(index)); }
    int FindPass(std::string_view name) const;
    const std::vector<ShaderPropertyInfo>& properties() const { return properties_; }
    const ShaderPropertyInfo* FindProperty(int id) const;
    /// Keywords this shader has variants for; others are ignored.
    const std::vector<std::string>& keywords() const { return keywords_; }
    int KeywordBit(std::string_view keyword) const;

    /// False once any variant failed to compile or link. Compiles the base variant when a
    /// GL context is current and nothing has been tried yet.
    bool isSupported();
    /// True once a compile failed; the shader then draws as the error shader.
    bool broken() const { return broken_; }

    /// The program of a pass for a keyword mask, compiled on first use; null when it
    /// failed (logged once for the shader).
    GpuProgram* Program(int passIndex, uint64_t keywordMask);

    // The library. Bundles register the shaders they load; built-ins are always there.
    /// A shader by name, or null.
    static Shader* Find(std::string_view name);
    static void Register(Ref<Shader> shader);
    static void Unregister(const Shader& shader);
    /// The magenta shader that stands in for missing and broken ones.
    static Shader& ErrorShader();

    // Globals: seen by every material that does not set the property itself.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, Ref<Texture> value);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static PropertySheet& Globals();
    /// How many shaders were compiled (tests of on-demand variants).
    static int CompiledVariantCount();

    /// Drops GPU programs (the context is going away).
    void ReleaseGpu();

private:
    void ReportFailure(const std::string& stage, const std::string& log);
    int queue_ = RenderQueue::Geometry;
    std::vector<ShaderPass> passes_;
    std::vector<ShaderPropertyInfo> properties_;
    std::vector<std::string> keywords_;
    std::string common_;
    bool declaresName_ = false;
    bool broken_ = false;
    bool tried_ = false;
    std::unique_ptr<ShaderVariants> variants_;
};

/// The inputs every stage sees (documented in docs/architecture.md): attributes
/// `a_position`, `a_normal`, `a_uv`, `a_color`; matrices `mavo_ObjectToWorld`,
/// `mavo_WorldToObject`, `mavo_MatrixV`, `mavo_MatrixP`, `mavo_MatrixVP`; `mavo_CameraPos`,
/// `mavo_Time` (t/20, t, 2t, 3t), `mavo_AmbientColor`, `mavo_FogColor`,
/// `mavo_FogParams` (on, start, end, 0), up to four lights `mavo_LightPos[i]` (w 0:
/// directional, direction towards the light), `mavo_LightColor[i]` (rgb times intensity,
/// w range), `mavo_LightCount`; the helpers `mavo_ApplyFog(color, worldPos)`,
/// `mavo_Lighting(worldPos, worldNormal)` (ambient plus lights, the first directional one
/// shadowed) and `mavo_Shadow(worldPos)` (1 lit, down to 1 - strength in shadow); and the
/// fragment output `mavo_FragColor`.
const std::string& ShaderPrelude(bool vertexStage);

}  // namespace mavo
