// A plain copy of _MainTex over the whole target, used by Graphics::Blit without a material.
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white

uniform sampler2D _MainTex;

#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec2 v_Uv;

void main() {
    v_Uv = a_TexCoord0;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv);
}
