// Sprites, lines and trails: the texture times the vertex colour and _Color, alpha blended,
// both faces drawn (flipped sprites turn their triangles round).
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#property _MainTex texture white
#property _Color color 1 1 1 1

#include "Include/SpriteVertex.glsl"

#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv) * v_Color;
}
