{
  "name": "UI/TextureGray",
  "queue": "Transparent",
  "properties": {
    "_Color": {"type": "color", "default": [1, 1, 1, 1]},
    "_MainTex": {"type": "texture", "default": "white"},
    "_ClipRange0": {"type": "vector", "default": [0, 0, 0, 0]},
    "_ClipArgs0": {"type": "vector", "default": [1000, 1000, 0, 1]},
    "_UIWorldtoUIRoot": {"type": "matrix"}
  },
  "keywords": ["N_USE_CLIP"],
  "passes": [
    {
      "name": "UI", "blend": "alpha", "zwrite": false, "cull": "off",
      "vertex": "uniform mat4 _UIWorldtoUIRoot; uniform vec4 _ClipRange0; out vec2 v_uv; out vec4 v_color; out vec2 v_clip; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_uv = a_uv; v_color = a_color; v_clip = (_UIWorldtoUIRoot * w).xy * _ClipRange0.zw + _ClipRange0.xy; gl_Position = mavo_MatrixVP * w; }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; uniform vec4 _ClipArgs0; in vec2 v_uv; in vec4 v_color; in vec2 v_clip; float edge(vec2 c, vec4 a) { vec2 f = (vec2(1.0) - abs(c)) * a.xy; return clamp(min(f.x, f.y), 0.0, 1.0); } void main() { vec4 t = texture(_MainTex, v_uv); float g = dot(t.rgb, vec3(0.299, 0.587, 0.114)); vec4 c = vec4(vec3(g), t.a) * v_color * _Color;\n#ifdef N_USE_CLIP\n c.a *= edge(v_clip, _ClipArgs0);\n#endif\n mavo_FragColor = c; }"
    }
  ]
}
