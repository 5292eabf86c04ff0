{
  "name": "Particles/GameUI/Transparent4",
  "queue": "Transparent",
  "properties": {
    "_TintColor": {"type": "color", "default": [1, 1, 1, 1]},
    "_MainTex": {"type": "texture", "default": "white"},
    "_ClipRange0": {"type": "vector", "default": [0, 0, 0, 0]},
    "_ClipArgs0": {"type": "vector", "default": [1000, 1000, 0, 1]},
    "_ClipRange1": {"type": "vector", "default": [0, 0, 0, 0]},
    "_ClipArgs1": {"type": "vector", "default": [1000, 1000, 0, 1]},
    "_ClipRange2": {"type": "vector", "default": [0, 0, 0, 0]},
    "_ClipArgs2": {"type": "vector", "default": [1000, 1000, 0, 1]},
    "_ClipRange3": {"type": "vector", "default": [0, 0, 0, 0]},
    "_ClipArgs3": {"type": "vector", "default": [1000, 1000, 0, 1]},
    "_UIWorldtoUIRoot": {"type": "matrix"}
  },
  "keywords": ["N_USE_CLIP", "_USE_CLIP"],
  "passes": [
    {
      "name": "Forward", "blend": "alpha", "zwrite": false, "cull": "off",
      "vertex": "uniform mat4 _UIWorldtoUIRoot; uniform vec4 _ClipRange0; uniform vec4 _ClipArgs0; uniform vec4 _ClipRange1; uniform vec4 _ClipArgs1; uniform vec4 _ClipRange2; uniform vec4 _ClipArgs2; uniform vec4 _ClipRange3; uniform vec4 _ClipArgs3; out vec2 v_uv; out vec4 v_color; out vec2 v_clip0; out vec2 v_clip1; out vec2 v_clip2; out vec2 v_clip3; vec2 turn(vec2 p, vec4 a) { return vec2(p.x * a.w - p.y * a.z, p.x * a.z + p.y * a.w); } void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_uv = a_uv; v_color = a_color; vec2 p = (_UIWorldtoUIRoot * w).xy; v_clip0 = turn(p, _ClipArgs0) * _ClipRange0.zw + _ClipRange0.xy; v_clip1 = turn(p, _ClipArgs1) * _ClipRange1.zw + _ClipRange1.xy; v_clip2 = turn(p, _ClipArgs2) * _ClipRange2.zw + _ClipRange2.xy; v_clip3 = turn(p, _ClipArgs3) * _ClipRange3.zw + _ClipRange3.xy; gl_Position = mavo_MatrixVP * w; }",
      "fragment": "uniform vec4 _TintColor; uniform sampler2D _MainTex; uniform vec4 _ClipArgs0; uniform vec4 _ClipArgs1; uniform vec4 _ClipArgs2; uniform vec4 _ClipArgs3; in vec2 v_uv; in vec4 v_color; in vec2 v_clip0; in vec2 v_clip1; in vec2 v_clip2; in vec2 v_clip3; float edge(vec2 c, vec4 a) { vec2 f = (vec2(1.0) - abs(c)) * a.xy; return clamp(min(f.x, f.y), 0.0, 1.0); } void main() { vec4 c = texture(_MainTex, v_uv) * v_color * _TintColor;\n#if defined(N_USE_CLIP) || defined(_USE_CLIP)\n c.a *= edge(v_clip0, _ClipArgs0); c.a *= edge(v_clip1, _ClipArgs1); c.a *= edge(v_clip2, _ClipArgs2); c.a *= edge(v_clip3, _ClipArgs3);\n#endif\n mavo_FragColor = c; }"
    }
  ]
}
