// The fragment stage shared by the sprite and UI image shaders: the main texture times the
// colour the sprite vertex stage passes on.
#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv) * v_Color;
}
