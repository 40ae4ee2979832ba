// Opaque geometry in its vertex colours, tinted by _Color.
#queue Geometry
#cull back
#property _Color color 1 1 1 1

uniform mat4 _MatrixMVP;
uniform vec4 _Color;

#include "Include/VertexColorVertex.glsl"

#fragment
in vec4 v_Color;
out vec4 fragColor;

void main() {
    fragColor = v_Color;
}
