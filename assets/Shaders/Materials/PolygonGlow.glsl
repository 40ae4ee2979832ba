// The glow over a piece's triangle: the triangle's colour lifted towards white, with an
// opacity of _Alpha (clamped to 0..1 when drawn).
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#property _Color color 1 1 1 1
#property _Alpha float 0

uniform mat4 _MatrixMVP;
uniform vec4 _Color;
uniform float _Alpha;

#include "Include/VertexColorVertex.glsl"

#fragment
in vec4 v_Color;
out vec4 fragColor;

void main() {
    fragColor = vec4(mix(v_Color.rgb, vec3(1.0), 0.5), clamp(_Alpha, 0.0, 1.0) * v_Color.a);
}
