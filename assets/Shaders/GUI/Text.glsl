// Text from a font's glyph atlas: the atlas gives the coverage (alpha), the vertex colour and
// _Color give the colour.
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
    fragColor = vec4(v_Color.rgb, v_Color.a * texture(_MainTex, v_Uv).a);
}
