// Opaque geometry showing its main texture times its vertex colours, without lighting. With no
// texture set the white default leaves the vertex colours as they are. "DRAW_SHADOW" (usually
// enabled globally) darkens the result towards _ShadowColor by its alpha.
#queue Geometry
#cull back
#keywords DRAW_SHADOW
#property _MainTex texture white
#property _ShadowColor color 0 0 0 0.35

uniform mat4 _MatrixMVP;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ShadowColor;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec2 v_Uv;
in vec4 v_Color;
out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_Uv) * v_Color;
#ifdef DRAW_SHADOW
    fragColor.rgb = mix(fragColor.rgb, _ShadowColor.rgb, _ShadowColor.a);
#endif
}
