{
  "name": "UI/PentagonColor",
  "queue": "Transparent",
  "properties": {
    "_MainColor": {"type": "color", "default": [0.74, 0.64, 0.58, 1]}
  },
  "passes": [
    {
      "name": "Fill",
      "blend": "alpha",
      "zwrite": false,
      "cull": "off",
      "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform vec4 _MainColor; void main() { mavo_FragColor = _MainColor; }"
    }
  ]
}
