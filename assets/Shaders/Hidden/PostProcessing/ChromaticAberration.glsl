// The chromatic aberration of the post-processing stack: red, green and blue are read from
// points drawn further towards the image's centre the further the pixel is from it, so
// fringes grow towards the edges; _ChromaticAberration_Amount 0 copies the image unchanged.
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white
#property _ChromaticAberration_Amount float 0

uniform sampler2D _MainTex;
uniform float _ChromaticAberration_Amount;

#include "Include/BlitVertex.glsl"

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    vec2 coords = 2.0 * v_Uv - 1.0;
    vec2 shift = coords * dot(coords, coords) * max(_ChromaticAberration_Amount, 0.0) * 0.05;
    vec4 centre = texture(_MainTex, v_Uv);
    float r = texture(_MainTex, v_Uv - shift).r;
    float g = texture(_MainTex, v_Uv - 0.5 * shift).g;
    fragColor = vec4(r, g, centre.b, centre.a);
}
