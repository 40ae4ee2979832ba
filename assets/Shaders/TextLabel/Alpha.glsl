// Text labels: the font atlas gives the glyph coverage (alpha), the vertex colour the text
// colour, and _AlphaColor the label's alpha. The normals carry per-glyph data: x and y the
// unit direction from the glyph quad's centre to the corner, z the character's index within
// its line. Two variants animate the glyphs from it, looping on the shader clock:
//   ALPHASCALEFX       every glyph breathes (grows and shrinks about its centre);
//   ALPHAARISESCALEFX  the glyphs of a line pop up one after another, rising and fading in,
//                      then hold until the cycle starts again.
// A third variant is driven by its material instead of the clock:
//   ALPHAWAVEFX        a wave _WaveSize characters wide stands at character _Progress of each
//                      line; the glyphs under it rise by up to _Size and grow a little.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#keywords ALPHASCALEFX ALPHAARISESCALEFX ALPHAWAVEFX
#property _MainTex texture white
#property _AlphaColor float 1
#property _FxSpeed float 1
#property _FxAmount float 3
#property _FxDelay float 0.08
#property _FxCycle float 3
#property _Size float 0
#property _WaveSize float 5
#property _Progress float -1000

uniform mat4 _MatrixMVP;
uniform vec4 _Time;
uniform sampler2D _MainTex;
uniform float _AlphaColor;
uniform float _FxSpeed;
uniform float _FxAmount;
uniform float _FxDelay;
uniform float _FxCycle;
uniform float _Size;
uniform float _WaveSize;
uniform float _Progress;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
in vec3 a_Normal;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
    vec3 position = a_Position;
    vec4 color = a_Color;
#if defined(ALPHASCALEFX)
    float wave = sin(_Time.y * 6.2831853 * _FxSpeed - a_Normal.z * 0.6);
    position.xy += a_Normal.xy * _FxAmount * wave;
#elif defined(ALPHAARISESCALEFX)
    float local = mod(_Time.y * _FxSpeed, max(_FxCycle, 0.001)) - a_Normal.z * _FxDelay;
    float rise = clamp(local * 4.0, 0.0, 1.0);
    float pop = sin(rise * 3.1415927) * 0.5;
    position.xy += a_Normal.xy * _FxAmount * (pop - (1.0 - rise) * 2.0);
    position.y -= (1.0 - rise) * _FxAmount * 3.0;
    color.a *= rise;
#elif defined(ALPHAWAVEFX)
    float offset = (a_Normal.z - _Progress) / max(_WaveSize * 0.5, 0.001);
    float bump = max(1.0 - offset * offset, 0.0);
    position.y += _Size * bump;
    position.xy += a_Normal.xy * _Size * 0.2 * bump;
#endif
    v_Color = color;
    v_Uv = a_TexCoord0;
    gl_Position = _MatrixMVP * vec4(position, 1.0);
}

#fragment
in vec4 v_Color;
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    fragColor = vec4(v_Color.rgb, v_Color.a * _AlphaColor * texture(_MainTex, v_Uv).a);
}
