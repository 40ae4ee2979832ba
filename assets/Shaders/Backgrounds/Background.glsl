// The screen-filling background quad: its vertex colours times the theme's colour, which
// follows the global "_LightMode" (1 light, 0 night) as the background animates a switch.
#queue Background
#zwrite off
#cull off
#property _LightColor color 0.89 0.886 0.945 1
#property _NightColor color 0.094 0.078 0.11 1
#property _MainTex texture white

uniform mat4 _MatrixMVP;
uniform vec4 _LightColor;
uniform vec4 _NightColor;
uniform float _LightMode;
uniform sampler2D _MainTex;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
    v_Color = a_Color;
    v_Uv = a_TexCoord0;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    vec4 theme = mix(_NightColor, _LightColor, clamp(_LightMode, 0.0, 1.0));
    fragColor = texture(_MainTex, v_Uv) * v_Color * theme;
}
