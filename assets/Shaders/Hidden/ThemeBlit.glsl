// The theme pass of a camera image: the image tinted by the light or the night tint as the
// global "_LightMode" moves between them (1 light, 0 night).
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white
#property _LightTint color 1 1 1 1
#property _NightTint color 1 1 1 1

uniform sampler2D _MainTex;
uniform vec4 _LightTint;
uniform vec4 _NightTint;
uniform float _LightMode;

#include "Include/BlitVertex.glsl"

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv) * mix(_NightTint, _LightTint, clamp(_LightMode, 0.0, 1.0));
}
