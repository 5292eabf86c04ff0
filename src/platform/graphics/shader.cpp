/*
 * Turns a JSON shader description into a `Shader` and compiles its passes into GL programs when
 * they are first asked for. `Parse` reads text into properties, keywords and passes without
 * compiling anything, so it can run before a GL context exists. `Program` later joins prelude,
 * keyword defines, common code and pass source, links them, and lets `Reflect` record where the
 * uniforms live. Results are cached per pass and keyword mask, and dropped when the graphics
 * device reports a new context generation. A process-wide library maps names to shaders, with the
 * built-ins loaded on the first `Find`; global properties and enabled keywords are shared state
 * beside it.
 */
#include "platform/graphics/shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/content/content_json.h"
#include "platform/graphics/gpu_program.h"
#include "platform/graphics/graphics_device.h"
#include "platform/runtime/log.h"

namespace mavo {

struct ShaderVariants {
    // Keyed by pass index and keyword mask. A null entry means that variant was tried and failed,
    // which differs from a missing entry, meaning not tried yet.
    std::map<std::pair<int, uint64_t>, std::unique_ptr<GpuProgram>> programs;
    // Keeps a shader to one logged failure, however many of its variants fail.
    bool reported = false;
    // Device generation the programs belong to; GL handles mean nothing in any other context.
    uint32_t generation = 0;
};

namespace {
// Counts successful links over the whole run; releasing programs does not lower it.
int compiledVariants = 0;

// Shared by both stages, since a uniform declared in both must match in type and precision or
// linking fails. Shadow: `mavo_ShadowParams` holds on/off in x, strength in y, depth bias in z;
// strength 0.7 in full shadow gives 0.3, and points outside the map count as lit. Fog: y is the
// start and z the end, so 10 and 50 at distance 20 keep (50-20)/40 = 75% of the colour. Lights:
// `w` 0 in the position means a direction; otherwise `w` of the colour is the range, and distance
// 5 of 10 gives 0.5 squared = 0.25. Only light 0, when directional, is shadowed.
const char* kCommonPrelude = R"(precision highp float;
precision highp int;
precision highp sampler2DShadow;
uniform mat4 mavo_ObjectToWorld;
uniform mat4 mavo_WorldToObject;
uniform mat4 mavo_MatrixV;
uniform mat4 mavo_MatrixP;
uniform mat4 mavo_MatrixVP;
uniform vec3 mavo_CameraPos;
uniform vec4 mavo_Time;
uniform vec4 mavo_AmbientColor;
uniform vec4 mavo_FogColor;
uniform vec4 mavo_FogParams;
uniform vec4 mavo_LightPos[4];
uniform vec4 mavo_LightColor[4];
uniform int mavo_LightCount;
uniform mat4 mavo_ShadowMatrix;
uniform vec4 mavo_ShadowParams;
uniform sampler2DShadow mavo_ShadowMap;
float mavo_Shadow(vec3 worldPos) {
    if (mavo_ShadowParams.x < 0.5) return 1.0;
    vec4 p = mavo_ShadowMatrix * vec4(worldPos, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
    float lit = texture(mavo_ShadowMap, vec3(q.xy, q.z - mavo_ShadowParams.z));
    return mix(1.0 - mavo_ShadowParams.y, 1.0, lit);
}
vec3 mavo_ApplyFog(vec3 color, vec3 worldPos) {
    if (mavo_FogParams.x < 0.5) return color;
    float d = distance(worldPos, mavo_CameraPos);
    float f = clamp((mavo_FogParams.z - d) / max(mavo_FogParams.z - mavo_FogParams.y, 0.0001), 0.0, 1.0);
    return mix(mavo_FogColor.rgb, color, f);
}
vec3 mavo_Lighting(vec3 worldPos, vec3 worldNormal) {
    vec3 n = normalize(worldNormal);
    vec3 result = mavo_AmbientColor.rgb;
    for (int i = 0; i < 4; ++i) {
        if (i >= mavo_LightCount) break;
        vec4 p = mavo_LightPos[i];
        vec3 l;
        float atten = 1.0;
        if (p.w == 0.0) {
            l = normalize(p.xyz);
        } else {
            vec3 d = p.xyz - worldPos;
            float dist = length(d);
            l = d / max(dist, 0.0001);
            float r = max(mavo_LightColor[i].w, 0.0001);
            atten = clamp(1.0 - dist / r, 0.0, 1.0);
            atten *= atten;
        }
        if (i == 0 && p.w == 0.0) atten *= mavo_Shadow(worldPos);
        result += mavo_LightColor[i].rgb * max(dot(n, l), 0.0) * atten;
    }
    return result;
}
)";

std::string MakePrelude(bool vertex) {
    // GLSL ES requires the version directive before anything else, so keyword defines and pass
    // code have to be appended after this text.
    std::string s = "#version 300 es\n";
    s += vertex ? "#define MAVO_VERTEX 1\n" : "#define MAVO_FRAGMENT 1\n";
    s += kCommonPrelude;
    if (vertex) {
        // Fixed locations make the vertex layout the same for every program, so no attribute
        // lookup is needed after linking. A change here must be matched wherever vertex arrays are
        // set up.
        s += "layout(location = 0) in vec3 a_position;\n"
             "layout(location = 1) in vec3 a_normal;\n"
             "layout(location = 2) in vec2 a_uv;\n"
             "layout(location = 3) in vec4 a_color;\n";
    } else {
        s += "layout(location = 0) out vec4 mavo_FragColor;\n";
    }
    return s;
}

BlendFactor ParseFactor(const std::string& name, const std::string& source) {
    static const std::unordered_map<std::string, BlendFactor> table = {
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srcColor", BlendFactor::SrcColor}, {"oneMinusSrcColor", BlendFactor::OneMinusSrcColor},
        {"srcAlpha", BlendFactor::SrcAlpha}, {"oneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
        {"dstColor", BlendFactor::DstColor}, {"oneMinusDstColor", BlendFactor::OneMinusDstColor},
        {"dstAlpha", BlendFactor::DstAlpha}, {"oneMinusDstAlpha", BlendFactor::OneMinusDstAlpha}};
    // Names are matched exactly, including case: "srcAlpha" is found, "SrcAlpha" throws.
    auto it = table.find(name);
    if (it == table.end()) throw ContentError(fmt::format("{}: unknown blend factor \"{}\"", source, name));
    return it->second;
}

CompareFunction ParseCompare(const std::string& name, const std::string& source) {
    static const std::unordered_map<std::string, CompareFunction> table = {
        {"never", CompareFunction::Never},         {"less", CompareFunction::Less},
        {"equal", CompareFunction::Equal},         {"lequal", CompareFunction::LessEqual},
        {"greater", CompareFunction::Greater},     {"notequal", CompareFunction::NotEqual},
        {"gequal", CompareFunction::GreaterEqual}, {"always", CompareFunction::Always}};
    auto it = table.find(name);
    if (it == table.end()) throw ContentError(fmt::format("{}: unknown depth test \"{}\"", source, name));
    return it->second;
}

// Accepts a plain integer, a queue name, or a name with a signed offset.
int ParseQueue(const nlohmann::json& q, const std::string& source) {
    if (q.is_number_integer()) return q.get<int>();
    static const std::unordered_map<std::string, int> named = {{"Background", RenderQueue::Background},
                                                               {"Geometry", RenderQueue::Geometry},
                                                               {"AlphaTest", RenderQueue::AlphaTest},
                                                               {"Transparent", RenderQueue::Transparent},
                                                               {"Overlay", RenderQueue::Overlay}};
    if (q.is_string()) {
        // "Transparent+10" style offsets.
        std::string text = q.get<std::string>();
        int offset = 0;
        if (auto plus = text.find_first_of("+-"); plus != std::string::npos) {
            // The sign stays in the substring so that `stoi` applies it: "Transparent+10" splits
            // at index 11 into "Transparent" and +10, and "Geometry-5" gives -5.
            offset = std::stoi(text.substr(plus));
            text = text.substr(0, plus);
        }
        if (auto it = named.find(text); it != named.end()) return it->second + offset;
    }
    throw ContentError(fmt::format("{}: \"queue\" must be a number or a queue name", source));
}

// Settings missing from the pass keep the `RenderState` defaults. A value of the wrong JSON type
// makes `get` throw a json exception, which `Parse` turns into a `ContentError`.
RenderState ParseState(const nlohmann::json& p, const std::string& source) {
    RenderState s;
    if (auto b = p.find("blend"); b != p.end()) {
        if (b->is_string()) {
            std::string mode = b->get<std::string>();
            if (mode == "off") {
                s.blend = false;
            } else if (mode == "alpha") {
                // Positional initialisation: the order must follow the fields of `RenderState`,
                // and the last three values are passed through unchanged. With alpha 0.25, a
                // source of 0.8 over 0.4 gives 0.8*0.25 + 0.4*0.75 = 0.5.
                s = {true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, s.cull, s.zwrite, s.ztest};
            } else if (mode == "additive") {
                // The destination keeps its full weight, so the result can only get brighter and
                // does not depend on the order of such draws, apart from clamping.
                s = {true, BlendFactor::SrcAlpha, BlendFactor::One, s.cull, s.zwrite, s.ztest};
            } else if (mode == "premultiplied") {
                // Source colour is expected to be multiplied by its alpha already, so it is added
                // as it stands.
                s = {true, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, s.cull, s.zwrite, s.ztest};
            } else {
                throw ContentError(fmt::format("{}: unknown blend mode \"{}\"", source, mode));
            }
        } else if (b->is_array() && b->size() == 2) {
            // Two explicit factors, source first: ["one", "zero"] blends but simply overwrites the
            // target.
            s.blend = true;
            s.src = ParseFactor((*b)[0].get<std::string>(), source);
            s.dst = ParseFactor((*b)[1].get<std::string>(), source);
        } else {
            throw ContentError(fmt::format("{}: \"blend\" must be a mode or two factors", source));
        }
    }
    if (auto c = p.find("cull"); c != p.end()) {
        std::string mode = c->get<std::string>();
        if (mode == "back")
            s.cull = CullMode::Back;
        else if (mode == "front")
            s.cull = CullMode::Front;
        else if (mode == "off")
            s.cull = CullMode::Off;
        else
            throw ContentError(fmt::format("{}: unknown cull mode \"{}\"", source, mode));
    }
    if (auto z = p.find("zwrite"); z != p.end()) s.zwrite = z->get<bool>();
    if (auto z = p.find("ztest"); z != p.end()) s.ztest = ParseCompare(z->get<std::string>(), source);
    return s;
}

// Gives a property its starting value; `d` is null when the file names no default. The kind of
// value returned has to agree with `type`.
ShaderValue ParseDefault(ShaderPropertyType type, const nlohmann::json* d, const std::string& source,
                         const std::string& name) {
    // Reads up to `n` numbers and leaves the rest at their fill value: 0, except a colour's alpha,
    // which is 1. So a colour default of [1, 0, 0] becomes (1, 0, 0, 1), while a vector default of
    // [1, 2] becomes (1, 2, 0, 0).
    auto numbers = [&](size_t n) {
        std::array<float, 4> v = {0, 0, 0, 0};
        if (type == ShaderPropertyType::Color) v[3] = 1;
        if (!d) return v;
        if (!d->is_array() || d->size() > n) {
            throw ContentError(
                fmt::format("{}: property \"{}\": default must be up to {} numbers", source, name, n));
        }
        for (size_t i = 0; i < d->size(); ++i) v[i] = (*d)[i].get<float>();
        return v;
    };
    switch (type) {
        case ShaderPropertyType::Float:
            return d ? d->get<float>() : 0.0f;
        case ShaderPropertyType::Vector: {
            auto v = numbers(4);
            return Vector4(v[0], v[1], v[2], v[3]);
        }
        case ShaderPropertyType::Color: {
            if (!d) return Color::white();
            auto v = numbers(4);
            return Color(v[0], v[1], v[2], v[3]);
        }
        case ShaderPropertyType::Matrix:
            // Matrices start as identity whatever the file gives as default.
            return Matrix4x4::identity();
        case ShaderPropertyType::Texture: {
            // A texture default is the name of a built-in texture. With no default, one that is
            // not a string, or a name not listed below, white is used, which leaves a colour
            // multiplied by it unchanged.
            std::string which = d && d->is_string() ? d->get<std::string>() : "white";
            Texture2D* t = &Texture2D::whiteTexture();
            if (which == "black")
                t = &Texture2D::blackTexture();
            else if (which == "grey" || which == "gray")
                t = &Texture2D::grayTexture();
            else if (which == "bump")
                t = &Texture2D::normalTexture();
            return Ref<Texture>(t);
        }
    }
    return 0.0f;
}

ShaderPropertyType ParseType(const std::string& name, const std::string& source) {
    // "range" and "int" are stored as floats, so nothing later can tell them apart from "float".
    static const std::unordered_map<std::string, ShaderPropertyType> table = {
        {"float", ShaderPropertyType::Float},    {"range", ShaderPropertyType::Float},
        {"int", ShaderPropertyType::Float},      {"vector", ShaderPropertyType::Vector},
        {"color", ShaderPropertyType::Color},    {"matrix", ShaderPropertyType::Matrix},
        {"texture", ShaderPropertyType::Texture}};
    auto it = table.find(name);
    if (it == table.end()) throw ContentError(fmt::format("{}: unknown property type \"{}\"", source, name));
    return it->second;
}

// Returns the shader object, or 0 with the driver's message in `log`. The caller owns a non-zero
// result and must delete it.
GLuint CompileStage(GLenum stage, const std::string& text, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating null and may be 0; at least one byte keeps
        // the buffer valid. The loop below then strips that null and trailing line breaks so the
        // log message ends cleanly.
        log.resize(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Records the uniform locations of a freshly linked program and assigns its samplers to texture
// units. Engine uniforms go to named fields and the others to `uniforms`. A uniform the GLSL
// compiler dropped as unused is not listed, so its field keeps the default from `GpuProgram`.
void Reflect(GpuProgram& p) {
    GLint count = 0;
    glGetProgramiv(p.handle, GL_ACTIVE_UNIFORMS, &count);
    // Units are handed out in the order GL lists the samplers: two 2D textures get 0 and 1.
    int unit = 0;
    // `glUniform1i` writes to the program in use, so it must be bound before the sampler units are
    // set. It is still bound on return.
    glUseProgram(p.handle);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.handle, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string n(name, static_cast<size_t>(length));
        // GL reports an array as "name[0]"; cutting at the bracket gives the plain name, so
        // "mavo_LightPos[0]" matches the test for "mavo_LightPos". The location of the plain name
        // is that of element 0.
        if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
        GLint location = glGetUniformLocation(p.handle, n.c_str());
        // The prefix is reserved: a name that starts with it but matches no branch is skipped and
        // never reaches `uniforms`, so a material property should not use it.
        if (n.rfind("mavo_", 0) == 0) {
            if (n == "mavo_ObjectToWorld")
                p.objectToWorld = location;
            else if (n == "mavo_WorldToObject")
                p.worldToObject = location;
            else if (n == "mavo_MatrixV")
                p.matrixV = location;
            else if (n == "mavo_MatrixP")
                p.matrixP = location;
            else if (n == "mavo_MatrixVP")
                p.matrixVP = location;
            else if (n == "mavo_CameraPos")
                p.cameraPos = location;
            else if (n == "mavo_Time")
                p.time = location;
            else if (n == "mavo_AmbientColor")
                p.ambient = location;
            else if (n == "mavo_FogColor")
                p.fogColor = location;
            else if (n == "mavo_FogParams")
                p.fogParams = location;
            else if (n == "mavo_LightPos")
                p.lightPos = location;
            else if (n == "mavo_LightColor")
                p.lightColor = location;
            else if (n == "mavo_LightCount")
                p.lightCount = location;
            else if (n == "mavo_ShadowMatrix")
                p.shadowMatrix = location;
            else if (n == "mavo_ShadowParams")
                p.shadowParams = location;
            else if (n == "mavo_ShadowMap") {
                p.shadowMap = location;
                // Every sampler starts at unit 0, and GL refuses to draw when samplers of
                // different types share a unit. The shadow sampler therefore gets its own fixed
                // unit.
                glUniform1i(location, GpuProgram::kShadowUnit);
            }
            continue;
        }
        GpuProgram::Uniform u;
        u.location = location;
        // The same id that `Parse` gives a property of this name and the global setters use, so
        // values are matched to uniforms by integer instead of by string.
        u.id = PropertyToID(n);
        u.glType = type;
        u.count = size;
        if (type == GL_SAMPLER_2D) {
            u.textureUnit = unit++;
            glUniform1i(location, u.textureUnit);
        }
        p.uniforms.push_back(u);
    }
}

struct Library {
    std::unordered_map<std::string, Ref<Shader>> byName;
    bool builtinsLoaded = false;
};
// Built on first use, so it is ready even if another static object's initialisation asks for a
// shader.
Library& TheLibrary() {
    static Library library;
    return library;
}

// Names of the globally enabled keywords, without duplicates. They are plain names because each
// shader numbers its own keywords through `KeywordBit`.
std::vector<std::string>& GlobalKeywordList() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

const std::string& ShaderPrelude(bool vertexStage) {
    // Both texts are built once, on the first call, and the returned references stay valid from
    // then on.
    static const std::string v = MakePrelude(true), f = MakePrelude(false);
    return vertexStage ? v : f;
}

Shader::Shader() : variants_(std::make_unique<ShaderVariants>()) {}
Shader::~Shader() {
    ReleaseGpu();
}

// Builds a shader from JSON or throws; a half-filled shader is never returned. `source` labels the
// error messages and serves as the name when the file has none.
Ref<Shader> Shader::Parse(std::string_view text, const std::string& source) {
    nlohmann::json doc = ReadContentJson(text, source);
    if (!doc.is_object()) throw ContentError(fmt::format("{}: a shader file holds one JSON object", source));
    auto shader = Make<Shader>();
    try {
        shader->SetName(doc.value("name", source));
        shader->shaderName_ = shader->name();
        if (auto q = doc.find("queue"); q != doc.end()) shader->queue_ = ParseQueue(*q, source);
        shader->common_ = doc.value("common", "");
        if (auto k = doc.find("keywords"); k != doc.end()) {
            for (const auto& word : *k) shader->keywords_.push_back(word.get<std::string>());
            // Each keyword takes one bit of the 64-bit variant mask.
            if (shader->keywords_.size() > 64)
                throw ContentError(fmt::format("{}: more than 64 keywords", source));
        }
        if (auto props = doc.find("properties"); props != doc.end()) {
            // `nlohmann::json` iterates object keys in sorted order, so `properties_` is ordered
            // by name, not by position in the file.
            for (auto it = props->begin(); it != props->end(); ++it) {
                ShaderPropertyInfo info;
                info.name = it.key();
                info.id = PropertyToID(info.name);
                info.type = ParseType(it->value("type", "float"), source);
                // Null tells `ParseDefault` that no default was given, as opposed to one that is
                // present but malformed.
                const nlohmann::json* d = it->contains("default") ? &(*it)["default"] : nullptr;
                info.defaultValue = ParseDefault(info.type, d, source, info.name);
                shader->properties_.push_back(std::move(info));
            }
        }
        auto passes = doc.find("passes");
        if (passes == doc.end() || !passes->is_array() || passes->empty()) {
            throw ContentError(fmt::format("{}: a shader needs at least one pass", source));
        }
        // Passes keep their file order; a pass's index is what `Program` takes and what `FindPass`
        // returns.
        for (const auto& p : *passes) {
            ShaderPass pass;
            pass.name = p.value("name", "");
            pass.vertex = p.value("vertex", "");
            pass.fragment = p.value("fragment", "");
            if (pass.vertex.empty() || pass.fragment.empty()) {
                throw ContentError(
                    fmt::format("{}: pass \"{}\" needs vertex and fragment sources", source, pass.name));
            }
            pass.state = ParseState(p, source);
            shader->passes_.push_back(std::move(pass));
        }
    } catch (const nlohmann::json::exception& e) {
        // Wrong types met while reading fields surface as json exceptions; rethrowing them with
        // the source means callers handle a single error type.
        throw ContentError(fmt::format("{}: {}", source, e.what()));
    }
    return shader;
}

// Returns the first pass with that name, or -1, which `Program` answers with null.
int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes_.size(); ++i) {
        if (passes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const ShaderPropertyInfo* Shader::FindProperty(int id) const {
    for (const auto& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Position of the keyword in this shader's own list, which is its bit in the mask: the third
// keyword gives 2, so mask 4. Callers must check for -1, an undeclared keyword, before shifting.
int Shader::KeywordBit(std::string_view keyword) const {
    for (size_t i = 0; i < keywords_.size(); ++i) {
        if (keywords_[i] == keyword) return static_cast<int>(i);
    }
    return -1;
}

bool Shader::isSupported() {
    // Tests pass 0 without keywords, once. Without a context nothing can be compiled, so the
    // answer stays true until a failure has been seen.
    if (!tried_ && GraphicsDevice::Instance().hasContext()) Program(0, 0);
    return !broken_;
}

void Shader::ReportFailure(const std::string& stage, const std::string& log) {
    // Set before the early return, so every failure marks the shader broken even when its message
    // is not logged.
    broken_ = true;
    if (variants_->reported) return;
    variants_->reported = true;
    Log::Error("shader \"{}\" failed to {}: {}", name(), stage, log);
}

// Returns the linked program for one pass and keyword mask, compiling it on first request, or null
// for a bad index or a failed variant. The shader keeps ownership, and the pointer is valid until
// `ReleaseGpu` or a change of context. Apart from the index check, it needs a current GL context.
GpuProgram* Shader::Program(int passIndex, uint64_t keywordMask) {
    if (passIndex < 0 || static_cast<size_t>(passIndex) >= passes_.size()) return nullptr;
    tried_ = true;
    // Must come before the lookup, or a handle from the old context could be returned. Clearing
    // also forgets failed variants, so they are tried again in the new context.
    if (variants_->generation != GraphicsDevice::Instance().generation()) {
        variants_->programs.clear();  // programs of an earlier context are gone with it
        variants_->generation = GraphicsDevice::Instance().generation();
    }
    auto key = std::make_pair(passIndex, keywordMask);
    auto& programs = variants_->programs;
    if (auto it = programs.find(key); it != programs.end()) return it->second.get();

    // Failed variants are remembered as null so they are not compiled again every frame.
    auto& slot = programs[key];
    const ShaderPass& pass = passes_[static_cast<size_t>(passIndex)];
    std::string defines;
    for (size_t i = 0; i < keywords_.size(); ++i) {
        // Bit i belongs to keyword i: with keywords A and B, mask 2 yields only "#define B 1". The
        // raw mask is the cache key, so masks that differ in a bit no keyword uses are compiled
        // separately.
        if (keywordMask & (uint64_t{1} << i)) defines += "#define " + keywords_[i] + " 1\n";
    }
    std::string log;
    GLuint vs =
        CompileStage(GL_VERTEX_SHADER, ShaderPrelude(true) + defines + common_ + "\n" + pass.vertex, log);
    if (!vs) {
        ReportFailure("compile its vertex stage", log);
        return nullptr;
    }
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER,
                             ShaderPrelude(false) + defines + common_ + "\n" + pass.fragment, log);
    if (!fs) {
        // The vertex stage has already compiled and nothing else refers to it, so it is freed on
        // this path.
        glDeleteShader(vs);
        ReportFailure("compile its fragment stage", log);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so no handles need to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        log.assign(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        ReportFailure("link", log);
        return nullptr;
    }
    auto p = std::make_unique<GpuProgram>();
    p->handle = program;
    Reflect(*p);
    ++compiledVariants;
    // Stored only after everything succeeded; each earlier return leaves the null made by
    // `programs[key]` in place. The reference is still valid because nothing touched the map in
    // between.
    slot = std::move(p);
    return slot.get();
}

// Drops all compiled variants; later calls to `Program` build them again.
void Shader::ReleaseGpu() {
    if (!variants_) return;
    auto& device = GraphicsDevice::Instance();
    // Handles are deleted only in the context that made them. In a newer one the same number may
    // belong to another program, which would be destroyed instead.
    if (device.hasContext() && variants_->generation == device.generation()) {
        for (auto& [key, p] : variants_->programs) {
            if (p) glDeleteProgram(p->handle);
        }
    }
    variants_->programs.clear();
    // Lets `isSupported` run its test compile again.
    tried_ = false;
}

int Shader::CompiledVariantCount() {
    return compiledVariants;
}

// --- Library -----------------------------------------------------------------------------

void RegisterBuiltinShaders(std::unordered_map<std::string, Ref<Shader>>& into);

// Returns null for an unknown name. The pointer is borrowed: the library's reference keeps the
// shader alive until it is replaced or unregistered.
Shader* Shader::Find(std::string_view name) {
    auto& lib = TheLibrary();
    if (!lib.builtinsLoaded) {
        // Set before registering, so a `Find` reached from within the registration does not start
        // it a second time.
        lib.builtinsLoaded = true;
        RegisterBuiltinShaders(lib.byName);
    }
    auto it = lib.byName.find(std::string(name));
    return it == lib.byName.end() ? nullptr : it->second.Get();
}

void Shader::Register(Ref<Shader> shader) {
    Find("");  // built-ins first, so a bundle's shader of the same name replaces them
    // Copied out first, because `shader` is moved from in the next statement.
    std::string name = shader->shaderName();
    TheLibrary().byName[name] = std::move(shader);
}

void Shader::Unregister(const Shader& shader) {
    auto& map = TheLibrary().byName;
    auto it = map.find(shader.shaderName());
    // Compares identity, not just the name: if another shader has since been registered under this
    // name, it stays.
    if (it != map.end() && it->second.Get() == &shader) map.erase(it);
}

// The built-in error shader as a reference, so callers need no null check; its absence is a
// programming error and throws.
Shader& Shader::ErrorShader() {
    Shader* s = Find("Hidden/Mavo/Error");
    if (!s) throw std::logic_error("built-in error shader missing");
    return *s;
}

// --- Globals -----------------------------------------------------------------------------

PropertySheet& Shader::Globals() {
    // One sheet for the whole process, created on first use and reached by all the setters and
    // getters below.
    static PropertySheet sheet;
    return sheet;
}
void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().Set(PropertyToID(name), value);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    Globals().Set(PropertyToID(name), value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    Globals().Set(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    Globals().Set(PropertyToID(name), value);
}
void Shader::SetGlobalTexture(std::string_view name, Ref<Texture> value) {
    Globals().Set(PropertyToID(name), std::move(value));
}
float Shader::GetGlobalFloat(std::string_view name) {
    return Globals().GetFloat(PropertyToID(name));
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return Globals().GetVector(PropertyToID(name));
}
Color Shader::GetGlobalColor(std::string_view name) {
    return Globals().GetColor(PropertyToID(name));
}

void Shader::EnableKeyword(std::string_view keyword) {
    auto& list = GlobalKeywordList();
    // Enabling twice adds nothing, so a single `DisableKeyword` is enough to turn a keyword off;
    // calls are not counted.
    if (std::find(list.begin(), list.end(), keyword) == list.end()) list.emplace_back(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
    auto& list = GlobalKeywordList();
    std::erase_if(list, [&](const std::string& k) { return k == keyword; });
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    auto& list = GlobalKeywordList();
    return std::find(list.begin(), list.end(), keyword) != list.end();
}
}  // namespace mavo
