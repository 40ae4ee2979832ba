// The vertex stage of the full-screen image passes: the quad already in clip space, and its
// first UV set for a fragment stage reading the source image.
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec2 v_Uv;

void main() {
    v_Uv = a_TexCoord0;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
