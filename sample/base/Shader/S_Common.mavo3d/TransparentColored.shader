{
  "name": "Unlit/Transparent Colored",
  "queue": "Transparent",
  "properties": {
    "_MainTex": {"type": "texture", "default": "white"},
    "_Brightness": {"type": "float", "default": 1}
  },
  "passes": [
    {
      "name": "Colored",
      "blend": "alpha",
      "zwrite": false,
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform sampler2D _MainTex; uniform float _Brightness; in vec2 v_uv; void main() { vec4 c = texture(_MainTex, v_uv); mavo_FragColor = vec4(c.rgb * _Brightness, c.a); }"
    }
  ]
}
