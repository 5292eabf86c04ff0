{
  "name": "Sprites/Default",
  "queue": "Transparent",
  "properties": {
    "_Color": { "type": "color", "default": [1, 1, 1, 1] },
    "_MainTex": { "type": "texture", "default": "white" }
  },
  "passes": [
    {
      "name": "Sprite",
      "blend": "alpha",
      "zwrite": false,
      "cull": "off",
      "vertex": "out vec2 v_uv; out vec4 v_color; void main() { v_uv = a_uv; v_color = a_color; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; in vec2 v_uv; in vec4 v_color; void main() { mavo_FragColor = texture(_MainTex, v_uv) * v_color * _Color; }"
    }
  ]
}
