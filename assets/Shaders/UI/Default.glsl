// UI images: the texture times the vertex colour and _Color, alpha blended in canvas order.
// No depth is written, so among elements the hierarchy order alone decides what lies on top;
// opaque geometry in front of a camera's canvas still hides it.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest lequal
#cull off
#property _MainTex texture white
#property _Color color 1 1 1 1

#include "Include/SpriteVertex.glsl"
#include "Include/SpriteFragment.glsl"
