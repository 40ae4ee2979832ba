// The sphere's aberration pass over a camera image: red is read from a point pushed away from
// _Center and blue from one pulled towards it, by _ChromaticAberration times the distance, so
// the pieces get colour fringes that grow away from the centre.
#queue Overlay
#zwrite off
#ztest always
#cull off
#property _MainTex texture white
#property _ChromaticAberration float 0
#property _Center vector 0.5 0.5 0 0

uniform sampler2D _MainTex;
uniform float _ChromaticAberration;
uniform vec4 _Center;

#include "Include/BlitVertex.glsl"

#fragment
in vec2 v_Uv;
out vec4 fragColor;

void main() {
    vec2 offset = (v_Uv - _Center.xy) * _ChromaticAberration;
    vec4 centre = texture(_MainTex, v_Uv);
    vec4 red = texture(_MainTex, v_Uv - offset);
    vec4 blue = texture(_MainTex, v_Uv + offset);
    fragColor = vec4(red.r, centre.g, blue.b, max(centre.a, max(red.a, blue.a)));
}
