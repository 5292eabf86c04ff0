{
  "name": "Scene/WaterReflection",
  "queue": "Geometry",
  "properties": {
    "_Color": {
      "type": "color",
      "default": [
        0.2,
        0.45,
        0.6,
        1
      ]
    },
    "_RefTexture": {
      "type": "texture",
      "default": "black"
    },
    "_Reflectivity": {
      "type": "float",
      "default": 0.6
    }
  },
  "passes": [
    {
      "name": "Forward",
      "vertex": "out vec4 v_clip; out vec3 v_world; void main() { vec4 w = mavo_ObjectToWorld * vec4(a_position, 1.0); v_world = w.xyz; v_clip = mavo_MatrixVP * w; gl_Position = v_clip; }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _RefTexture; uniform float _Reflectivity; in vec4 v_clip; in vec3 v_world; void main() { vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5; vec3 mirrored = texture(_RefTexture, screen).rgb; vec3 c = mix(_Color.rgb, mirrored, _Reflectivity); mavo_FragColor = vec4(mavo_ApplyFog(c, v_world), 1.0); }"
    }
  ]
}
