// The uniforms and vertex stage shared by the sprite, UI and text shaders: the vertex colour
// times _Color, and the first UV set, for a fragment stage reading _MainTex.
uniform mat4 _MatrixMVP;
uniform sampler2D _MainTex;
uniform vec4 _Color;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
    v_Color = a_Color * _Color;
    v_Uv = a_TexCoord0;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
