{
  "name": "Game/Alpha-NoLightAndColor",
  "queue": "Transparent",
  "properties": {
    "_Color": { "type": "color", "default": [1, 1, 1, 1] },
    "_MainTex": { "type": "texture", "default": "white" }
  },
  "passes": [
    {
      "name": "Afterimage",
      "blend": "alpha",
      "zwrite": false,
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; in vec2 v_uv; void main() { vec4 c = texture(_MainTex, v_uv); mavo_FragColor = vec4(c.rgb * _Color.rgb, c.a * _Color.a); }"
    }
  ]
}
