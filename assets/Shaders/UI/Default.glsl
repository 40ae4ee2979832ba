// UI images: the texture times the vertex colour and _Color, alpha blended in canvas order.
// No depth is written, so among elements the hierarchy order alone decides what lies on top;
// opaque geometry in front of a camera's canvas still hides it.
#queue Transparent
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest lequal
#cull off
#property _MainTex texture white
#property _Color color 1 1 1 1

uniform mat4 _MatrixMVP;
uniform sampler2D _MainTex;
uniform vec4 _Color;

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
    fragColor = texture(_MainTex, v_Uv) * v_Color;
}
