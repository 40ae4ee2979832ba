// Flat authored polygons: the vertex colours (white when the mesh has none), tinted by _Color,
// drawn from both sides.
#queue Geometry
#cull off
#property _Color color 1 1 1 1

uniform mat4 _MatrixMVP;
uniform vec4 _Color;

#vertex
in vec3 a_Position;
in vec4 a_Color;
out vec4 v_Color;

void main() {
    v_Color = a_Color * _Color;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec4 v_Color;
out vec4 fragColor;

void main() {
    fragColor = v_Color;
}
