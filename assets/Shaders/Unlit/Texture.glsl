// Opaque geometry showing its main texture, without lighting or tint.
#queue Geometry
#cull back
#property _MainTex texture white

uniform mat4 _MatrixMVP;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec2 v_Uv;

void main() {
    v_Uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv);
}
