{
  "name": "ImageEffect/MobileBloom",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_Bloom": {
      "type": "texture",
      "default": "black"
    },
    "bloomThreshold": {
      "type": "float",
      "default": 1
    },
    "blurSize": {
      "type": "float",
      "default": 1
    }
  },
  "common": "const vec3 kLuma = vec3(0.299, 0.587, 0.114);\n",
  "passes": [
    {
      "name": "Copy",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; in vec2 v_uv; void main() { mavo_FragColor = texture(_MainTex, v_uv); }"
    },
    {
      "name": "Bright",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform float bloomThreshold; in vec2 v_uv;\n// What lies above the threshold, kept for blurring (a threshold of 1 keeps the brightest tenth).\nvoid main() { vec4 c = texture(_MainTex, v_uv); float l = dot(c.rgb, kLuma); float keep = smoothstep(bloomThreshold * 0.9 - 0.1, bloomThreshold * 0.9, l); mavo_FragColor = vec4(c.rgb * keep, 1.0); }"
    },
    {
      "name": "BlurVertical",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform vec4 _MainTex_TexelSize; uniform float blurSize; in vec2 v_uv;\nvoid main() { vec2 s = vec2(0.0, _MainTex_TexelSize.y * blurSize); mavo_FragColor = texture(_MainTex, v_uv) * 0.4 + (texture(_MainTex, v_uv + s) + texture(_MainTex, v_uv - s)) * 0.2 + (texture(_MainTex, v_uv + 2.0 * s) + texture(_MainTex, v_uv - 2.0 * s)) * 0.1; }"
    },
    {
      "name": "BlurHorizontal",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform vec4 _MainTex_TexelSize; uniform float blurSize; in vec2 v_uv;\nvoid main() { vec2 s = vec2(_MainTex_TexelSize.x * blurSize, 0.0); mavo_FragColor = texture(_MainTex, v_uv) * 0.4 + (texture(_MainTex, v_uv + s) + texture(_MainTex, v_uv - s)) * 0.2 + (texture(_MainTex, v_uv + 2.0 * s) + texture(_MainTex, v_uv - 2.0 * s)) * 0.1; }"
    },
    {
      "name": "Combine",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform sampler2D _Bloom; in vec2 v_uv; void main() { vec4 c = texture(_MainTex, v_uv); mavo_FragColor = vec4(c.rgb + texture(_Bloom, v_uv).rgb, c.a); }"
    }
  ]
}
