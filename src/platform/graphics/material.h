#pragma once
// Materials: a shader with property values, keywords and a render queue; and property
// blocks, the per-renderer overrides that leave the shared material alone.
//
// The ".material" file is JSON: { "shader": "Mavo/Unlit", "queue": 2450,
// "keywords": ["_ALPHATEST_ON"], "properties": { "_Color": [1, 0, 0, 1], "_Cutoff": 0.5,
// "_MainTex": "textures/hero.png", "_Offset": [0, 1, 0, 0] } }. A shader name that the
// library does not know leaves the material drawing in the signal colour; the name is kept.

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/shader.h"

namespace mavo {

class AssetContext;

class Material final : public Asset {
public:
    explicit Material(Shader* shader = nullptr);
    /// A copy: same shader, properties, keywords and queue.
    explicit Material(const Material& source);
    static Ref<Material> Create(Shader* shader) { return Make<Material>(shader); }
    static Ref<Material> Copy(const Material& source) { return Make<Material>(source); }

    /// Reads a material file; the shader comes from the library (or the bundle, through
    /// `context`), textures through `context`. Throws `ContentError` naming the file.
    static Ref<Material> Parse(std::string_view text, AssetContext* context, const std::string& source);

    Shader* shader() const { return shader_.Get(); }
    /// Replaces the shader and resets the queue to the shader's own.
    void SetShader(Shader* shader);
    /// The name the material asked for (kept when that shader was missing).
    const std::string& shaderName() const { return shaderName_; }

    /// The material's queue, or its shader's when not set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; }
    /// -1 when the material follows its shader.
    int rawRenderQueue() const { return queue_; }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value) { sheet_.Set(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value) { sheet_.Set(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { sheet_.Set(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(PropertyToID(name), value); }
    void SetMatrix(int id, const Matrix4x4& value) { sheet_.Set(id, value); }
    void SetTexture(std::string_view name, Ref<Texture> value) {
        SetTexture(PropertyToID(name), std::move(value));
    }
    void SetTexture(int id, Ref<Texture> value) { sheet_.Set(id, std::move(value)); }

    /// Values the material set, else the shader's defaults, else zero (white for colours).
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    /// Whether the shader declares the property or the material holds a value for it.
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

    // Shortcuts for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ref<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords);

    void CopyPropertiesFromMaterial(const Material& other);
    int passCount() const { return shader_ ? shader_->passCount() : 0; }

    const PropertySheet& sheet() const { return sheet_; }
    /// The keyword mask of the material's and the global keywords for its shader.
    uint64_t KeywordMask() const;

private:
    Ref<Shader> shader_;
    std::string shaderName_;
    int queue_ = -1;
    PropertySheet sheet_;
    std::vector<std::string> keywords_;
};

/// Overrides for one renderer. A renderer copies the block when it is set, so changing the
/// block afterwards changes nothing until it is set again.
class MaterialPropertyBlock final : public Object {
public:
    void SetFloat(std::string_view name, float value) { sheet_.Set(PropertyToID(name), value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value) { sheet_.Set(PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { sheet_.Set(PropertyToID(name), value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { sheet_.Set(PropertyToID(name), value); }
    void SetTexture(std::string_view name, Ref<Texture> value) {
        sheet_.Set(PropertyToID(name), std::move(value));
    }
    float GetFloat(std::string_view name) const { return sheet_.GetFloat(PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return sheet_.GetColor(PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return sheet_.GetVector(PropertyToID(name)); }
    Texture* GetTexture(std::string_view name) const { return sheet_.GetTexture(PropertyToID(name)); }
    bool HasProperty(std::string_view name) const { return sheet_.Has(PropertyToID(name)); }
    bool isEmpty() const { return sheet_.empty(); }
    void Clear() { sheet_.Clear(); }

    PropertySheet& sheet() { return sheet_; }
    const PropertySheet& sheet() const { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace mavo
