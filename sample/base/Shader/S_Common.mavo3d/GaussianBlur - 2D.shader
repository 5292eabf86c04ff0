{
  "name": "Unlit/GaussianBlur - 2D",
  "queue": "Transparent",
  "properties": {
    "_MainTex": {"type": "texture", "default": "black"},
    "_Color": {"type": "color", "default": [1, 1, 1, 1]},
    "_FullScreen": {"type": "float", "default": 0}
  },
  "common": "const float kWeight[5] = float[5](0.227027, 0.194594, 0.121621, 0.054054, 0.016216);\n",
  "passes": [
    {
      "name": "Blur", "zwrite": false, "ztest": "always", "cull": "off",
      "vertex": "uniform float _FullScreen; out vec2 v_uv; out vec4 v_color; void main() { v_uv = a_uv; v_color = _FullScreen > 0.5 ? vec4(1.0) : a_color; gl_Position = _FullScreen > 0.5 ? vec4(a_position.xy * 2.0, 0.0, 1.0) : mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
      "fragment": "uniform sampler2D _MainTex; uniform vec4 _Color; in vec2 v_uv; in vec4 v_color; vec4 blur(vec2 uv) { vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0)) * 1.5; vec4 sum = texture(_MainTex, uv) * kWeight[0] * kWeight[0]; for (int x = -4; x <= 4; ++x) { for (int y = -4; y <= 4; ++y) { if (x == 0 && y == 0) continue; sum += texture(_MainTex, uv + vec2(float(x), float(y)) * texel) * kWeight[abs(x)] * kWeight[abs(y)]; } } return sum; } void main() { vec4 c = blur(v_uv); mavo_FragColor = vec4(c.rgb * _Color.rgb, 1.0) * v_color; }"
    }
  ]
}
