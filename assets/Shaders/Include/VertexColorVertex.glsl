// The vertex stage of geometry drawn in its vertex colours: the colour tinted by _Color (both
// uniforms declared by the including shader), the position through _MatrixMVP.
#vertex
in vec3 a_Position;
in vec4 a_Color;
out vec4 v_Color;

void main() {
    v_Color = a_Color * _Color;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
