{
  "name": "Hidden/ScreenRipple",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_GradTex": {
      "type": "texture",
      "default": "gray"
    },
    "_Drop1": {
      "type": "vector",
      "default": [
        0.5,
        0.5,
        0,
        0
      ]
    },
    "_Reflection": {
      "type": "color",
      "default": [
        0.5,
        0.5,
        0.5,
        1
      ]
    },
    "_Params1": {
      "type": "vector",
      "default": [
        1,
        1,
        0.8,
        0
      ]
    },
    "_Params2": {
      "type": "vector",
      "default": [
        1,
        1,
        0.5,
        0.7
      ]
    },
    "_RippleTime": {
      "type": "float",
      "default": 0
    }
  },
  "passes": [
    {
      "name": "Ripple",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform sampler2D _GradTex; uniform vec4 _Drop1; uniform vec4 _Reflection; uniform vec4 _Params1; uniform vec4 _Params2; uniform float _RippleTime; in vec2 v_uv;\nfloat Wave(vec2 p) { vec2 d = (p - _Drop1.xy); float t = (_RippleTime - _Drop1.z) * _Params1.z; float x = clamp(length(d) - t + 1.0, 0.0, 1.0); return (texture(_GradTex, vec2(x, 0.5)).a - 0.5) * 2.0; }\nvoid main() { vec2 p = vec2(v_uv.x * _Params1.x, v_uv.y); vec2 dx = vec2(0.01, 0.0), dy = vec2(0.0, 0.01); float w = Wave(p); vec2 grad = vec2(Wave(p + dx) - w, Wave(p + dy) - w); vec2 shift = grad * _Params2.xy * _Params2.z; vec4 c = texture(_MainTex, v_uv + shift); float crest = clamp(dot(grad, vec2(-0.7, 0.7)) * 4.0, 0.0, 1.0); mavo_FragColor = mix(c, _Reflection, crest * _Params2.w); }"
    }
  ]
}
