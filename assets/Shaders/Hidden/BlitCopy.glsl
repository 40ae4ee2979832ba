// A plain copy of _MainTex over the whole target, used by Graphics::Blit without a material.
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white

uniform sampler2D _MainTex;

#include "Include/BlitVertex.glsl"

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv);
}
