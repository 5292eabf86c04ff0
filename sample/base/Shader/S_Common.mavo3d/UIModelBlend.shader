{
  "name": "Hidden/UIModelBlend",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {"type": "texture", "default": "black"},
    "_BlendST": {"type": "vector", "default": [1, 1, 0, 0]}
  },
  "passes": [
    {
      "name": "Blend", "zwrite": false, "ztest": "always", "cull": "off",
      "vertex": "uniform vec4 _BlendST; out vec2 v_uv; void main() { v_uv = a_uv * _BlendST.xy + _BlendST.zw; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; in vec2 v_uv; void main() { mavo_FragColor = texture(_MainTex, v_uv); }"
    }
  ]
}
