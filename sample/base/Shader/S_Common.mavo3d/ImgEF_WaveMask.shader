{
  "name": "ImageEffect/ImgEF_WaveMask",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_NoiseTex": {
      "type": "texture",
      "default": "gray"
    },
    "_MaskTex": {
      "type": "texture",
      "default": "white"
    },
    "_WaveSpeed": {
      "type": "float",
      "default": 0.1
    },
    "_WaveForce": {
      "type": "float",
      "default": 0.006
    },
    "_Color": {
      "type": "color",
      "default": [
        0.855,
        0.475,
        1,
        1
      ]
    }
  },
  "passes": [
    {
      "name": "Wave",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform sampler2D _NoiseTex; uniform sampler2D _MaskTex; uniform float _WaveSpeed; uniform float _WaveForce; uniform vec4 _Color; in vec2 v_uv;\nvoid main() { float mask = texture(_MaskTex, v_uv).r; vec2 n = texture(_NoiseTex, v_uv + mavo_Time.y * _WaveSpeed).rg - 0.5; float wave = sin((v_uv.y + mavo_Time.y * _WaveSpeed) * 60.0); vec2 shift = (n + vec2(wave, 0.0)) * _WaveForce * mask; vec4 c = texture(_MainTex, v_uv + shift); mavo_FragColor = vec4(mix(c.rgb, c.rgb * _Color.rgb, mask * 0.6), c.a); }"
    }
  ]
}
