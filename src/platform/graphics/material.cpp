/*
 * Stores a material's own property values, keywords and queue on top of a shader, and reads
 * materials from JSON. Most getters go through Lookup, which prefers the material's value to the
 * shader's default, and then convert between the stored kinds where that makes sense. Parse builds
 * a material through the same setters that other callers use, so the order of its steps follows
 * from what those setters reset.
 */
#include "platform/graphics/material.h"

#include <algorithm>

#include "platform/content/content_json.h"
#include "platform/runtime/log.h"

namespace mavo {

Material::Material(Shader* shader) : shader_(shader) {
    if (shader) shaderName_ = shader->name();
}

Material::Material(const Material& source)
    : shader_(source.shader_),
      shaderName_(source.shaderName_),
      queue_(source.queue_),
      sheet_(source.sheet_),
      keywords_(source.keywords_) {
    SetName(source.name());
}

// Property values and keywords stay as they are, so they apply again under the new shader wherever
// it declares the same names.
void Material::SetShader(Shader* shader) {
    shader_ = Ref<Shader>(shader);
    shaderName_ = shader ? shader->name() : std::string();
    queue_ = -1;
}

// Any negative queue means "follow the shader"; without a shader the Geometry queue is used.
int Material::renderQueue() const {
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

namespace {
// The result points into the material's sheet or the shader's property list, so use it at once and
// don't keep it. Null means neither of them knows the id.
const ShaderValue* Lookup(const Material& m, int id) {
    if (const ShaderValue* v = m.sheet().Find(id)) return v;
    if (Shader* s = m.shader()) {
        if (const ShaderPropertyInfo* p = s->FindProperty(id)) return &p->defaultValue;
    }
    return nullptr;
}
}  // namespace

float Material::GetFloat(int id) const {
    const ShaderValue* v = Lookup(*this, id);
    if (!v) return 0;
    if (auto* f = std::get_if<float>(v)) return *f;
    // A vector read as a float gives its x; a colour or any other kind falls through to 0.
    if (auto* x = std::get_if<Vector4>(v)) return x->x;
    return 0;
}

Color Material::GetColor(int id) const {
    const ShaderValue* v = Lookup(*this, id);
    if (!v) return Color::white();
    if (auto* c = std::get_if<Color>(v)) return *c;
    // Colours and vectors convert into each other component by component, so a value set as one
    // can be read as the other. Parse counts on this for arrays whose property the shader does not
    // declare.
    if (auto* x = std::get_if<Vector4>(v)) return {x->x, x->y, x->z, x->w};
    return Color::white();
}

Vector4 Material::GetVector(int id) const {
    const ShaderValue* v = Lookup(*this, id);
    if (!v) return {};
    if (auto* x = std::get_if<Vector4>(v)) return *x;
    if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    if (auto* f = std::get_if<float>(v)) return {*f, 0, 0, 0};
    return {};
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const ShaderValue* v = Lookup(*this, PropertyToID(name));
    if (v) {
        if (auto* m = std::get_if<Matrix4x4>(v)) return *m;
    }
    return Matrix4x4::identity();
}

Texture* Material::GetTexture(int id) const {
    // A shader's default texture is not the material's: reading it back gives null.
    if (const ShaderValue* v = sheet_.Find(id)) {
        if (auto* t = std::get_if<Ref<Texture>>(v)) return t->Get();
    }
    return nullptr;
}

bool Material::HasProperty(int id) const {
    return sheet_.Has(id) || (shader_ && shader_->FindProperty(id) != nullptr);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, so a single DisableKeyword is enough to undo repeated
    // enabling.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    keywords_.clear();
    // Going through EnableKeyword drops repeats and keeps the order of first appearance.
    for (auto& k : keywords) EnableKeyword(k);
}

// Replaces the whole sheet and keyword list instead of merging them; the shader and the queue stay
// as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    sheet_ = other.sheet_;
    keywords_ = other.keywords_;
}

uint64_t Material::KeywordMask() const {
    if (!shader_) return 0;
    uint64_t mask = 0;
    const auto& declared = shader_->keywords();
    for (size_t i = 0; i < declared.size(); ++i) {
        // Bit i stands for the i-th keyword the shader declares, so a mask has meaning only for
        // that shader. With A, B and C declared, A enabled here and C enabled globally, the mask
        // is 1 + 4 = 5. Enabled keywords that the shader does not declare add nothing.
        if (IsKeywordEnabled(declared[i]) || Shader::IsKeywordEnabled(declared[i])) mask |= uint64_t{1} << i;
    }
    return mask;
}

Ref<Material> Material::Parse(std::string_view text, AssetContext* context, const std::string& source) {
    nlohmann::json doc = ReadContentJson(text, source);
    if (!doc.is_object())
        throw ContentError(fmt::format("{}: a material file holds one JSON object", source));
    auto material = Make<Material>();
    try {
        std::string shaderName = doc.value("shader", "");
        Shader* shader = nullptr;
        // Declared outside the block below so that the reference lives on until SetShader has
        // taken its own; shader is only a raw pointer.
        Ref<Asset> fromBundle;
        if (context && !shaderName.empty()) {
            // A shader file of the same bundle, by path, comes first; then the library.
            fromBundle = context->Resolve(shaderName);
            shader = dynamic_cast<Shader*>(fromBundle.Get());
        }
        if (!shader) shader = Shader::Find(shaderName);
        material->SetShader(shader);
        // Must follow SetShader, which stores the found shader's name, or an empty one when there
        // is none. This puts back the name the file asked for.
        material->shaderName_ = shaderName;
        // Also has to come after SetShader, which resets the queue to -1.
        if (auto q = doc.find("queue"); q != doc.end()) material->SetRenderQueue(q->get<int>());
        if (auto k = doc.find("keywords"); k != doc.end()) {
            for (const auto& word : *k) material->EnableKeyword(word.get<std::string>());
        }
        if (auto props = doc.find("properties"); props != doc.end()) {
            for (auto it = props->begin(); it != props->end(); ++it) {
                const std::string& name = it.key();
                const auto& v = it.value();
                const ShaderPropertyInfo* info = shader ? shader->FindProperty(PropertyToID(name)) : nullptr;
                if (v.is_number()) {
                    material->SetFloat(name, v.get<float>());
                } else if (v.is_array()) {
                    if (v.size() > 4 || v.empty()) {
                        throw ContentError(
                            fmt::format("{}: property \"{}\" must have 1 to 4 numbers", source, name));
                    }
                    // A short array is filled up by type: [1, 0, 0] for a declared colour becomes
                    // (1, 0, 0, 1), opaque, while for any other property the last component
                    // becomes 0.
                    float f[4] = {0, 0, 0, 1};
                    if (!info || info->type != ShaderPropertyType::Color) f[3] = 0;
                    for (size_t i = 0; i < v.size(); ++i) f[i] = v[i].get<float>();
                    // Only a property declared as a vector is stored as one. Everything else,
                    // undeclared names included, is stored as a colour, and GetVector can still
                    // read it.
                    if (info && info->type == ShaderPropertyType::Vector) {
                        material->SetVector(name, {f[0], f[1], f[2], f[3]});
                    } else {
                        material->SetColor(name, {f[0], f[1], f[2], f[3]});
                    }
                } else if (v.is_string()) {
                    // Without a context no texture can be resolved, so any string value then ends
                    // in the error below.
                    Ref<Asset> asset = context ? context->Resolve(v.get<std::string>()) : Ref<Asset>();
                    auto* texture = dynamic_cast<Texture*>(asset.Get());
                    if (!texture) {
                        throw ContentError(fmt::format("{}: property \"{}\": texture \"{}\" not found",
                                                       source, name, v.get<std::string>()));
                    }
                    material->SetTexture(name, Ref<Texture>(texture));
                } else {
                    throw ContentError(
                        fmt::format("{}: property \"{}\" has an unsupported value", source, name));
                }
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // JSON errors, such as a queue that is not a number, are rethrown as ContentError so that
        // callers see one error type that names the source.
        throw ContentError(fmt::format("{}: {}", source, e.what()));
    }
    return material;
}

}  // namespace mavo
