// The flat picture of a match: a polygon shows in its vertex colours once filled and is not
// drawn before. The completion wave runs out from _Source: polygons behind its front show
// fully coloured, those on the front flash towards white (and show while they flash).
// QUAD_MESH: the mesh is made of quads.
#include "Include/PolygonFill.glsl"
    float shown = max(max(step(0.5, v_Fill), inside), step(1e-3, flash));
    vec3 rgb = mix(v_Color.rgb, vec3(1.0), 0.6 * flash);
    fragColor = vec4(rgb, v_Color.a * shown);
}
