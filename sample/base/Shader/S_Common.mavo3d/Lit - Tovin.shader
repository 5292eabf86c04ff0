{
  "name": "Game Pipeline/Lit - Tovin",
  "queue": "Geometry",
  "properties": {
    "_Color": { "type": "color", "default": [1, 1, 1, 1] },
    "_MainTex": { "type": "texture", "default": "white" },
    "_EmissionColor": { "type": "color", "default": [0, 0, 0, 1] }
  },
  "keywords": ["_GRAY_COLOL_ON"],
  "passes": [
    {
      "name": "Forward",
      "vertex": "out vec2 v_uv; out vec3 v_world; out vec3 v_normal; out vec4 v_color; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_world = w.xyz; v_normal = normalize(mat3(mavo_ObjectToWorld) * a_normal); v_uv = a_uv; v_color = a_color; gl_Position = mavo_MatrixVP * w; }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; uniform vec4 _EmissionColor; in vec2 v_uv; in vec3 v_world; in vec3 v_normal; in vec4 v_color; void main() { vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color; vec3 c = albedo.rgb * mavo_Lighting(v_world, normalize(v_normal)) + _EmissionColor.rgb;\n#ifdef _GRAY_COLOL_ON\n c = vec3(dot(c, vec3(0.299, 0.587, 0.114)));\n#endif\n mavo_FragColor = vec4(mavo_ApplyFog(c, v_world), albedo.a); }"
    }
  ]
}
