{
  "name": "Scene/Water",
  "queue": "Transparent",
  "properties": {
    "_Color": {
      "type": "color",
      "default": [
        0.1,
        0.35,
        0.55,
        0.85
      ]
    },
    "_MainTex": {
      "type": "texture",
      "default": "white"
    },
    "_WaveHeight": {
      "type": "float",
      "default": 0.05
    },
    "_WaveSpeed": {
      "type": "float",
      "default": 1
    }
  },
  "passes": [
    {
      "name": "Forward",
      "blend": "alpha",
      "zwrite": false,
      "cull": "off",
      "vertex": "uniform float _WaveHeight; uniform float _WaveSpeed; out vec2 v_uv; out vec3 v_world; out float v_wave; void main() { float phase = (a_color.r + a_color.g) * 6.2831; float wave = sin(phase + mavo_Time.y * _WaveSpeed); v_wave = wave; vec3 pos = a_position + a_normal * wave * _WaveHeight; vec4 w = mavo_ObjectToWorld * vec4(pos, 1.0); v_world = w.xyz; v_uv = a_uv; gl_Position = mavo_MatrixVP * w; }",
      "fragment": "uniform vec4 _Color; uniform sampler2D _MainTex; in vec2 v_uv; in vec3 v_world; in float v_wave; void main() { vec4 c = texture(_MainTex, v_uv) * _Color; c.rgb *= 0.85 + 0.15 * v_wave; mavo_FragColor = vec4(mavo_ApplyFog(c.rgb, v_world), c.a); }"
    }
  ]
}
