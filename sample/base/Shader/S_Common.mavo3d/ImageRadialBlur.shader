{
  "name": "Image/ImageRadialBlur",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_BlurStrength": {
      "type": "float",
      "default": 0
    },
    "_BlurWidth": {
      "type": "float",
      "default": 5
    },
    "_imgHeight": {
      "type": "float",
      "default": 1
    },
    "_imgWidth": {
      "type": "float",
      "default": 1
    }
  },
  "passes": [
    {
      "name": "RadialBlur",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform float _BlurStrength; uniform float _BlurWidth; in vec2 v_uv;\n// Averages up to 16 samples along the line to the centre of the image.\nvoid main() { vec2 stepDir = (vec2(0.5) - v_uv) * _BlurStrength * 0.02; int count = int(clamp(_BlurWidth, 1.0, 16.0)); vec4 sum = vec4(0.0); for (int i = 0; i < 16; ++i) { if (i >= count) break; sum += texture(_MainTex, v_uv + stepDir * float(i)); } mavo_FragColor = sum / float(count); }"
    }
  ]
}
