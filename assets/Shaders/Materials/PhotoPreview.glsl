// The photo import's preview of a generated puzzle: each triangle in its vertex colour. The
// triangles numbered (x of the normal) up to _Filled times _NumberOfPolygons are drawn, so
// _Filled 1 shows the whole puzzle. Triangles come in either winding.
#queue Geometry
#cull off
#property _Filled float 1
#property _NumberOfPolygons float 0

uniform mat4 _MatrixMVP;
uniform float _Filled;
uniform float _NumberOfPolygons;

#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec3 a_Normal;
out vec4 v_Color;
out float v_Shown;

void main() {
    v_Color = a_Color;
    v_Shown = step(a_Normal.x, _Filled * _NumberOfPolygons + 0.5);
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}

#fragment
in vec4 v_Color;
in float v_Shown;
out vec4 fragColor;

void main() {
    if (v_Shown < 0.5) discard;
    fragColor = vec4(v_Color.rgb, 1.0);
}
