{
  "name": "ImageEffect/ImgEF_SceneDepth",
  "queue": "Overlay",
  "properties": {
    "_MainTex": {
      "type": "texture",
      "default": "black"
    },
    "_BlurTex": {
      "type": "texture",
      "default": "black"
    },
    "_offsets": {
      "type": "vector",
      "default": [
        0,
        1,
        0,
        0
      ]
    },
    "_focalDistance": {
      "type": "float",
      "default": 0.01
    },
    "_nearBlurScale": {
      "type": "float",
      "default": 0
    },
    "_farBlurScale": {
      "type": "float",
      "default": 50
    },
    "_viewSize": {
      "type": "float",
      "default": 0.01
    },
    "_CameraPlanes": {
      "type": "vector",
      "default": [
        0.3,
        1000,
        0,
        0
      ]
    }
  },
  "passes": [
    {
      "name": "Blur",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform vec4 _MainTex_TexelSize; uniform vec4 _offsets; in vec2 v_uv;\nvoid main() { vec2 step = _offsets.xy * _MainTex_TexelSize.xy; vec4 c = texture(_MainTex, v_uv) * 0.4; c += texture(_MainTex, v_uv + step) * 0.15; c += texture(_MainTex, v_uv - step) * 0.15; c += texture(_MainTex, v_uv + step * 2.0) * 0.1; c += texture(_MainTex, v_uv - step * 2.0) * 0.1; c += texture(_MainTex, v_uv + step * 3.0) * 0.05; c += texture(_MainTex, v_uv - step * 3.0) * 0.05; mavo_FragColor = c; }"
    },
    {
      "name": "DepthOfField",
      "zwrite": false,
      "ztest": "always",
      "cull": "off",
      "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
      "fragment": "uniform sampler2D _MainTex; uniform sampler2D _BlurTex; uniform sampler2D _CameraDepthTexture; uniform float _focalDistance; uniform float _nearBlurScale; uniform float _farBlurScale; uniform float _viewSize; uniform vec4 _CameraPlanes; in vec2 v_uv;\n// Window depth to the distance in front of the camera, over the clip range.\nfloat Depth01(float z) { float n = _CameraPlanes.x, f = _CameraPlanes.y; float ndc = z * 2.0 - 1.0; float eye = 2.0 * n * f / (f + n - ndc * (f - n)); return eye / (f - n); }\nvoid main() { vec4 sharp = texture(_MainTex, v_uv); vec4 blur = texture(_BlurTex, v_uv); float d = Depth01(texture(_CameraDepthTexture, v_uv).r); float off = d - _focalDistance; float amount = off > 0.0 ? off * _farBlurScale : -off * _nearBlurScale; amount = clamp(amount - _viewSize, 0.0, 1.0); mavo_FragColor = mix(sharp, blur, amount); }"
    }
  ]
}
