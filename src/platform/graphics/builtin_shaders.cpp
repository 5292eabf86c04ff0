// The shaders every package has without shipping them: unlit (opaque and transparent),
// the vertex-colour UI and sprite shader, a lit one, particles, the skybox, the copy used
// by blits, and the signal-colour shader that stands in for missing or broken ones.

#include <string>
#include <unordered_map>

#include "platform/graphics/shader.h"

namespace mavo {

namespace {
// The \n pairs in this raw string reach the JSON parser as escapes and become real line breaks,
// which GLSL needs because a directive such as #ifdef must stand on its own line. The cut-off
// tests the tinted alpha: texture 0.8 times _Color 0.5 gives 0.4, under the default 0.5, so the
// fragment is dropped, while exactly 0.5 stays. The a_ and mavo_ names are used but not declared
// in these sources, so they must be supplied before compiling.
const char* kUnlit = R"json({
  "name": "Mavo/Unlit", "queue": "Geometry",
  "properties": { "_Color": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"},
                  "_Cutoff": {"type": "float", "default": 0.5} },
  "keywords": ["_ALPHATEST_ON"],
  "passes": [{ "name": "Forward",
    "vertex": "out vec2 v_uv; out vec3 v_world; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_world = w.xyz; v_uv = a_uv; gl_Position = mavo_MatrixVP * w; }",
    "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; uniform float _Cutoff; in vec2 v_uv; in vec3 v_world; void main() { vec4 c = texture(_MainTex, v_uv) * _Color;\n#ifdef _ALPHATEST_ON\n if (c.a < _Cutoff) discard;\n#endif\n mavo_FragColor = vec4(mavo_ApplyFog(c.rgb, v_world), c.a); }"
  }]
})json";

// Depth is not written, so a surface behind this one that is drawn later still shows and blends
// over it; draw order decides how overlapping panes look. Opacity is texture alpha times tint
// alpha, so 0.5 and 0.5 leave 0.25. Unlike the opaque version it applies no fog and has no
// cut-off.
const char* kUnlitTransparent = R"json({
  "name": "Mavo/Unlit Transparent", "queue": "Transparent",
  "properties": { "_Color": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"} },
  "passes": [{ "name": "Forward", "blend": "alpha", "zwrite": false,
    "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; in vec2 v_uv; void main() { mavo_FragColor = texture(_MainTex, v_uv) * _Color; }"
  }]
})json";

// Widgets and sprites: vertex colour times texture times tint. With "N_USE_CLIP" on, clipped in
// panel space by up to four nested regions, the innermost first; each region's arguments hold
// the edge sharpness and the sine and cosine of its turn against the panel, and a region whose
// range is all zero clips nothing. With "N_CLIP_TEX" on, the innermost region's alpha is also
// multiplied by the alpha of `_ClipTex` stretched over it.
const char* kUI = R"json({
  "name": "Mavo/UI", "queue": "Transparent",
  "properties": { "_Color": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"},
                  "_ClipTex": {"type": "texture", "default": "white"},
                  "_ClipRange0": {"type": "vector", "default": [0, 0, 0, 0]},
                  "_ClipArgs0": {"type": "vector", "default": [1000, 1000, 0, 1]},
                  "_ClipRange1": {"type": "vector", "default": [0, 0, 0, 0]},
                  "_ClipArgs1": {"type": "vector", "default": [1000, 1000, 0, 1]},
                  "_ClipRange2": {"type": "vector", "default": [0, 0, 0, 0]},
                  "_ClipArgs2": {"type": "vector", "default": [1000, 1000, 0, 1]},
                  "_ClipRange3": {"type": "vector", "default": [0, 0, 0, 0]},
                  "_ClipArgs3": {"type": "vector", "default": [1000, 1000, 0, 1]},
                  "_UIWorldtoUIRoot": {"type": "matrix"} },
  "keywords": ["N_USE_CLIP", "N_CLIP_TEX"],
  "passes": [{ "name": "UI", "blend": "alpha", "zwrite": false, "cull": "off",
    "vertex": "uniform mat4 _UIWorldtoUIRoot; uniform vec4 _ClipRange0; uniform vec4 _ClipRange1; uniform vec4 _ClipRange2; uniform vec4 _ClipRange3; uniform vec4 _ClipArgs1; uniform vec4 _ClipArgs2; uniform vec4 _ClipArgs3; out vec2 v_uv; out vec4 v_color; out vec4 v_clip01; out vec4 v_clip23; vec2 turn(vec2 p, vec4 a) { return vec2(p.x * a.w - p.y * a.z, p.x * a.z + p.y * a.w); } void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_uv = a_uv; v_color = a_color; vec2 p = (_UIWorldtoUIRoot * w).xy; v_clip01 = vec4(p * _ClipRange0.zw + _ClipRange0.xy, turn(p, _ClipArgs1) * _ClipRange1.zw + _ClipRange1.xy); v_clip23 = vec4(turn(p, _ClipArgs2) * _ClipRange2.zw + _ClipRange2.xy, turn(p, _ClipArgs3) * _ClipRange3.zw + _ClipRange3.xy); gl_Position = mavo_MatrixVP * w; }",
    "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; uniform sampler2D _ClipTex; uniform vec4 _ClipArgs0; uniform vec4 _ClipArgs1; uniform vec4 _ClipArgs2; uniform vec4 _ClipArgs3; in vec2 v_uv; in vec4 v_color; in vec4 v_clip01; in vec4 v_clip23; float edge(vec2 c, vec4 a) { vec2 f = (vec2(1.0) - abs(c)) * a.xy; return clamp(min(f.x, f.y), 0.0, 1.0); } void main() { vec4 c = texture(_MainTex, v_uv) * v_color * _Color;\n#ifdef N_USE_CLIP\n c.a *= min(min(edge(v_clip01.xy, _ClipArgs0), edge(v_clip01.zw, _ClipArgs1)), min(edge(v_clip23.xy, _ClipArgs2), edge(v_clip23.zw, _ClipArgs3)));\n#endif\n#ifdef N_CLIP_TEX\n c.a *= texture(_ClipTex, v_clip01.xy * 0.5 + 0.5).a;\n#endif\n mavo_FragColor = c; }"
  }]
})json";

// Emission is added after lighting, so light neither dims nor colours it, but before fog, so it
// fades with distance like the rest. With albedo 0.5, light 0.6 and emission 0.2 a channel comes
// to 0.3 + 0.2 = 0.5 before fog. The mat3 cast drops the object's translation, which must not move
// a normal, and normalize undoes the length change from scaling.
const char* kLit = R"json({
  "name": "Mavo/Lit", "queue": "Geometry",
  "properties": { "_Color": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"},
                  "_EmissionColor": {"type": "color", "default": [0, 0, 0, 1]} },
  "passes": [{ "name": "Forward",
    "vertex": "out vec2 v_uv; out vec3 v_world; out vec3 v_normal; out vec4 v_color; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_world = w.xyz; v_normal = normalize(mat3(mavo_ObjectToWorld) * a_normal); v_uv = a_uv; v_color = a_color; gl_Position = mavo_MatrixVP * w; }",
    "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; uniform vec4 _EmissionColor; in vec2 v_uv; in vec3 v_world; in vec3 v_normal; in vec4 v_color; void main() { vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color; vec3 c = albedo.rgb * mavo_Lighting(v_world, v_normal) + _EmissionColor.rgb; mavo_FragColor = vec4(mavo_ApplyFog(c, v_world), albedo.a); }"
  }]
})json";

// The tint is called _TintColor here, so a value set for _Color does not reach it. Culling is off,
// so a particle shows from both sides. The additive version below differs only in name and blend
// mode; a change to the shading belongs in both.
const char* kParticle = R"json({
  "name": "Mavo/Particle", "queue": "Transparent",
  "properties": { "_TintColor": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"} },
  "passes": [{ "name": "Forward", "blend": "alpha", "zwrite": false, "cull": "off",
    "vertex": "out vec2 v_uv; out vec4 v_color; void main() { v_uv = a_uv; v_color = a_color; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "uniform vec4 _TintColor; uniform sampler2D _MainTex; in vec2 v_uv; in vec4 v_color; void main() { mavo_FragColor = texture(_MainTex, v_uv) * v_color * _TintColor; }"
  }]
})json";

// Glows: the same particles added onto what is behind them.
const char* kParticleAdditive = R"json({
  "name": "Mavo/Particle Additive", "queue": "Transparent",
  "properties": { "_TintColor": {"type": "color", "default": [1, 1, 1, 1]},
                  "_MainTex": {"type": "texture", "default": "white"} },
  "passes": [{ "name": "Forward", "blend": "additive", "zwrite": false, "cull": "off",
    "vertex": "out vec2 v_uv; out vec4 v_color; void main() { v_uv = a_uv; v_color = a_color; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "uniform vec4 _TintColor; uniform sampler2D _MainTex; in vec2 v_uv; in vec4 v_color; void main() { mavo_FragColor = texture(_MainTex, v_uv) * v_color * _TintColor; }"
  }]
})json";

// Doubling the position makes a quad of -0.5 to 0.5 fill the clip square, and z = w = 1 puts it on
// the far plane. The same clip point goes through mavo_ObjectToWorld and is divided by w, so that
// matrix has to hold the inverse view-projection for v_dir to be a world direction. Both halves
// start from one horizon colour, so no seam shows at h = 0. The sky reaches full tint at h = 0.5,
// the ground at h = -1/6; h = 0.25 is an even mix, red (0.9 + 0.45) / 2 = 0.675.
const char* kSkybox = R"json({
  "name": "Mavo/Skybox", "queue": "Background",
  "properties": { "_SkyTint": {"type": "color", "default": [0.45, 0.62, 0.85, 1]},
                  "_GroundColor": {"type": "color", "default": [0.32, 0.30, 0.28, 1]},
                  "_Exposure": {"type": "float", "default": 1} },
  "passes": [{ "name": "Sky", "zwrite": false, "cull": "off",
    "vertex": "out vec3 v_dir; void main() { vec4 p = vec4(a_position.xy * 2.0, 1.0, 1.0); vec4 w = mavo_ObjectToWorld * p; v_dir = w.xyz / w.w - mavo_CameraPos; gl_Position = p; }",
    "fragment": "uniform vec4 _SkyTint; uniform vec4 _GroundColor; uniform float _Exposure; in vec3 v_dir; void main() { float h = normalize(v_dir).y; vec3 sky = mix(vec3(0.9, 0.92, 0.95), _SkyTint.rgb, clamp(h * 2.0, 0.0, 1.0)); vec3 c = h > 0.0 ? sky : mix(vec3(0.9, 0.92, 0.95), _GroundColor.rgb, clamp(-h * 6.0, 0.0, 1.0)); mavo_FragColor = vec4(c * _Exposure, 1.0); }"
  }]
})json";

// No matrix is used: a corner at 0.5 doubles to 1, so the quad must span -0.5 to 0.5 to cover the
// target exactly. The depth test always passes and depth is not written, so whatever depth the
// target holds neither blocks the copy nor changes. Alpha is copied along with colour.
const char* kBlit = R"json({
  "name": "Hidden/Mavo/Blit", "queue": "Overlay",
  "properties": { "_MainTex": {"type": "texture", "default": "black"} },
  "passes": [{ "name": "Copy", "zwrite": false, "ztest": "always", "cull": "off",
    "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
    "fragment": "uniform sampler2D _MainTex; in vec2 v_uv; void main() { mavo_FragColor = texture(_MainTex, v_uv); }"
  }]
})json";

// The mesh is projected with whatever view-projection is current, so the shadow pass has to set
// its own first. No texture is sampled and nothing is discarded, so a cut-out material casts the
// shadow of its full geometry.
const char* kShadowCaster = R"json({
  "name": "Hidden/Mavo/ShadowCaster", "queue": "Geometry",
  "passes": [{ "name": "ShadowCaster", "cull": "off",
    "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "void main() { mavo_FragColor = vec4(1.0); }"
  }]
})json";

// Declares no properties and samples no texture, so it needs nothing from the material it
// replaces. The usual object and camera transforms keep the mesh in its place, and culling is off
// so the magenta shows from either side.
const char* kError = R"json({
  "name": "Hidden/Mavo/Error", "queue": "Geometry",
  "passes": [{ "name": "Error", "cull": "off",
    "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "void main() { mavo_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }"
  }]
})json";
}  // namespace

// Parses the sources one by one and files the results in the caller's map. A shader already stored
// under the same name is replaced, so a second call puts new objects in the map. A new source must
// be added to this list to be found by name.
void RegisterBuiltinShaders(std::unordered_map<std::string, Ref<Shader>>& into) {
    for (const char* text : {kUnlit, kUnlitTransparent, kUI, kLit, kParticle, kParticleAdditive, kSkybox,
                             kBlit, kShadowCaster, kError}) {
        Ref<Shader> s = Shader::Parse(text, "built-in shader");
        // The key comes from the parsed JSON, so renaming a shader there also changes the name it
        // is looked up by.
        into[s->name()] = s;
    }
    // Both keys share one shader object, whose name() stays Mavo/UI. This has to follow the loop:
    // before it, the lookup would insert an empty reference and the alias would stay empty.
    into["Mavo/Sprite"] = into["Mavo/UI"];
}

}  // namespace mavo
