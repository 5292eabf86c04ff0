{
  "name": "ImageEffect/ImgEF_Gray",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    }
  },
  "common": "const vec3 kLuma = vec3(0.299, 0.587, 0.114);\n",
  "passes": [
    {
      "name": "Gray",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; in vec2 v_uv;\nvoid main() { vec4 c = texture(_MainTex, v_uv); float g = dot(c.rgb, kLuma); mavo_FragColor = vec4(vec3(g), c.a); }"
    }
  ]
}
