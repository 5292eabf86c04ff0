{
  "name": "ImageEffect/Camera Effect Gray HDR",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_Power": {
      "type": "float",
      "default": 1
    },
    "_Threshold": {
      "type": "float",
      "default": 0.3
    }
  },
  "common": "const vec3 kLuma = vec3(0.299, 0.587, 0.114);\n",
  "passes": [
    {
      "name": "HDR",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform float _Power; uniform float _Threshold; in vec2 v_uv;\nvoid main() { vec4 c = texture(_MainTex, v_uv); float l = dot(c.rgb, kLuma); float lift = smoothstep(_Threshold, 1.0, l); vec3 hdr = c.rgb * mix(1.0, _Power, lift) + (_Power - 1.0) * lift * 0.25; mavo_FragColor = vec4(hdr, c.a); }"
    }
  ]
}
