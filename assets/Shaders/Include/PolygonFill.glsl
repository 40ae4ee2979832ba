// The directives, uniforms, vertex stage and wave of the flat artwork shaders (match and
// preview); the including shader ends the fragment stage with its own colouring.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#keywords QUAD_MESH
#property _Color color 1 1 1 1
#property _Source vector -10000 -10000 0 0
#property _Progress float 0
#property _WaveWidth float 80

uniform mat4 _MatrixMVP;
uniform vec4 _Color;
uniform vec4 _Source;
uniform float _Progress;
uniform float _WaveWidth;
uniform float _LightMode;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
in vec2 a_TexCoord1;
in vec3 a_Normal;
out vec4 v_Color;
out vec2 v_Centre;
out float v_Fill;

void main() {
    v_Color = a_Color * _Color;
    // The polygon's incentre: the second UV set of a quad mesh, the first of a triangle mesh.
#ifdef QUAD_MESH
    v_Centre = a_TexCoord1;
#else
    v_Centre = a_TexCoord0;
#endif
    // The normal carries data: x the polygon id, y its fill value (0 or 1).
    v_Fill = a_Normal.y;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec4 v_Color;
in vec2 v_Centre;
in float v_Fill;
out vec4 fragColor;

// How far the wave front has passed this polygon: 1 inside it, a flash of up to 1 on the
// front, 0 ahead of it (and always 0 while the source is far away).
void Wave(out float inside, out float flash) {
    float d = distance(v_Centre, _Source.xy);
    float width = max(_WaveWidth, 1e-3);
    inside = step(d, _Progress - width);
    flash = clamp(1.0 - abs(d - _Progress) / width, 0.0, 1.0) * (1.0 - inside);
}

void main() {
    float inside;
    float flash;
    Wave(inside, flash);
