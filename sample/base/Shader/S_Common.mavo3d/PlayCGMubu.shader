{
  "name": "Tovin/PlayCGMubu",
  "queue": 2100,
  "properties": {
    "_Color": { "type": "color", "default": [0, 0, 0, 0] }
  },
  "passes": [
    {
      "name": "Curtain",
      "blend": "alpha",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform vec4 _Color; void main() { mavo_FragColor = _Color; }"
    }
  ]
}
