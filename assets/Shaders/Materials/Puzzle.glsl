// The flat puzzle of an artwork preview: filled polygons in their vertex colours, unfilled
// ones greyed towards the theme's background (lighter in the light theme, darker at night).
// The completion wave runs out from _Source: polygons behind its front show fully coloured,
// those on the front flash towards white. QUAD_MESH: the mesh is made of quads.
#include "Include/PolygonFill.glsl"
    float filled = max(step(0.5, v_Fill), inside);
    float grey = dot(v_Color.rgb, vec3(0.299, 0.587, 0.114));
    vec3 themeBack = mix(vec3(0.10, 0.09, 0.14), vec3(0.95, 0.95, 0.97), _LightMode);
    vec3 unfilled = mix(vec3(grey), themeBack, 0.6);
    vec3 rgb = mix(unfilled, v_Color.rgb, filled);
    rgb = mix(rgb, vec3(1.0), 0.6 * flash);
    fragColor = vec4(rgb, v_Color.a);
}
