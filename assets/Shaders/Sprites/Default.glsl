// Sprites, lines and trails: the texture times the vertex colour and _Color, alpha blended,
// both faces drawn (flipped sprites turn their triangles round).
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#property _MainTex texture white
#property _Color color 1 1 1 1

#include "Include/SpriteVertex.glsl"
#include "Include/SpriteFragment.glsl"
