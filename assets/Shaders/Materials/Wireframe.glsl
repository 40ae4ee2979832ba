// Polygon outlines as bands of constant width, with their numbers. Band vertices carry the
// corner's offset vector in the normal (zero on the inner edge), widened by _LineWidth, and
// the UV (2, 2). Number quads address one of ten digit cells of a strip along u (0..1 in v)
// and are drawn as seven-segment glyphs; a quad moved far below 0 is not drawn.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#batching off
#property _Color color 1 1 1 1
#property _LineWidth float 1

uniform mat4 _MatrixMVP;
uniform vec4 _Color;
uniform float _LineWidth;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
in vec3 a_Normal;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
    v_Color = a_Color * _Color;
    v_Uv = a_TexCoord0;
    gl_Position = _MatrixMVP * vec4(a_Position + a_Normal * _LineWidth, 1.0);
}

#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

// Segments a to g of each digit, bit 0 = a (top) ... bit 6 = g (middle).
const int kDigits[10] = int[10](0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F);

float Segments(int digit, vec2 p) {
    const float L = 0.2, R = 0.8, B = 0.1, T = 0.9, M = 0.5, H = 0.08;
    bool inX = p.x >= L - H && p.x <= R + H;
    bool upper = p.y >= M && p.y <= T;
    bool lower = p.y >= B && p.y <= M;
    bool seg[7];
    seg[0] = inX && abs(p.y - T) < H;
    seg[1] = upper && abs(p.x - R) < H;
    seg[2] = lower && abs(p.x - R) < H;
    seg[3] = inX && abs(p.y - B) < H;
    seg[4] = lower && abs(p.x - L) < H;
    seg[5] = upper && abs(p.x - L) < H;
    seg[6] = inX && abs(p.y - M) < H;
    int mask = kDigits[digit];
    for (int i = 0; i < 7; ++i)
        if (seg[i] && ((mask >> i) & 1) != 0) return 1.0;
    return 0.0;
}

void main() {
    if (v_Uv.x < -1.0) discard;
    if (v_Uv.x > 1.5) {
        fragColor = v_Color;
        return;
    }
    float cell = floor(v_Uv.x * 10.0);
    if (cell > 9.0) discard;
    vec2 p = vec2(v_Uv.x * 10.0 - cell, v_Uv.y);
    if (Segments(int(cell), p) < 0.5) discard;
    fragColor = v_Color;
}
