// The glare over a piece's triangle: a white band sweeps across it diagonally as _Offset runs
// from 1 to -1 (its UVs span the triangle's box), and the whole triangle brightens towards
// white with _Shine (0 to 1). Invisible at _Offset -1 and _Shine 0.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#property _Color color 1 1 1 1
#property _Offset float -1
#property _Shine float 0

uniform mat4 _MatrixMVP;
uniform vec4 _Color;
uniform float _Offset;
uniform float _Shine;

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

#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    // -1 at the box's bottom left corner, 1 at its top right.
    float along = v_Uv.x + v_Uv.y - 1.0;
    float band = 1.0 - smoothstep(0.0, 0.35, abs(along - _Offset));
    float shine = clamp(_Shine, 0.0, 1.0);
    vec3 rgb = mix(v_Color.rgb, vec3(1.0), max(band, 0.6 * shine));
    float alpha = clamp(0.85 * band + 0.6 * shine, 0.0, 1.0) * v_Color.a;
    fragColor = vec4(rgb, alpha);
}
