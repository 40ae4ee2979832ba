// The shade pass of a camera image: the image dimmed towards _ShadeColor by its alpha
// times _Amount (0 leaves the image as it is).
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white
#property _ShadeColor color 0 0 0 0.6
#property _Amount float 1

uniform sampler2D _MainTex;
uniform vec4 _ShadeColor;
uniform float _Amount;

#include "Include/BlitVertex.glsl"

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    vec4 image = texture(_MainTex, v_Uv);
    float k = clamp(_ShadeColor.a * _Amount, 0.0, 1.0);
    fragColor = vec4(mix(image.rgb, _ShadeColor.rgb, k), image.a);
}
