{
  "name": "Legacy Shaders/Diffuse Alpha",
  "queue": "Transparent",
  "properties": {
    "_Color": { "type": "color", "default": [1, 1, 1, 1] },
    "_MainTex": { "type": "texture", "default": "white" },
    "_CutTime": { "type": "float", "default": 0 }
  },
  "passes": [
    {
      "name": "Forward",
      "blend": "alpha",
      "zwrite": false,
      "vertex": "out vec2 v_uv; out vec3 v_world; out vec3 v_normal; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_world = w.xyz; v_normal = normalize(mat3(mavo_ObjectToWorld) * a_normal); v_uv = a_uv; gl_Position = mavo_MatrixVP * w; }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; in vec2 v_uv; in vec3 v_world; in vec3 v_normal; const float kSeeThrough = 0.4; void main() { vec4 albedo = texture(_MainTex, v_uv) * _Color; vec3 c = albedo.rgb * mavo_Lighting(v_world, normalize(v_normal)); mavo_FragColor = vec4(mavo_ApplyFog(c, v_world), albedo.a * kSeeThrough); }"
    }
  ]
}
