// Opaque geometry in one colour.
#queue Geometry
#cull back
#property _Color color 1 1 1 1

uniform mat4 _MatrixMVP;
uniform vec4 _Color;

#vertex
in vec3 a_Position;

void main() {
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
out vec4 fragColor;

void main() {
    fragColor = _Color;
}
