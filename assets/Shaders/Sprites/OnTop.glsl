// Sprites and trails that must stay in sight over the scene: drawn as Sprites/Default, but
// whatever lies nearer the camera does not hide them (they still draw in their sorting order).
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#property _MainTex texture white
#property _Color color 1 1 1 1

#include "Include/SpriteVertex.glsl"
#include "Include/SpriteFragment.glsl"
