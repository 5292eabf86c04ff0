{
  "name": "GameUI/UIEffectClip",
  "queue": "Geometry",
  "passes": [
    {
      "name": "Mask", "blend": ["zero", "one"], "zwrite": true, "ztest": "always", "cull": "off",
      "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "void main() { mavo_FragColor = vec4(0.0); }"
    }
  ]
}
