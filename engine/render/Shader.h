// Shaders found by name ("Unlit/VertexColor" is assets/Shaders/Unlit/VertexColor.glsl): the
// GLSL ES 3.0 stages, the render state, the declared properties with their defaults and the
// keywords that select compiled variants; plus the global shader values and keywords that
// every material sees, and property identifiers looked up once.
//
// A shader file is GLSL with a few directive lines:
//   #queue Transparent            render queue: a number or Background / Geometry / AlphaTest /
//                                 Transparent / Overlay, optionally +N or -N
//   #blend SrcAlpha OneMinusSrcAlpha   or  #blend off
//   #zwrite on|off   #ztest lequal|less|equal|gequal|greater|notequal|always   #cull back|front|off
//   #batching on|off              off: never merged with other renderers into one draw (for a
//                                 vertex stage that reads a_Position in the object's own space
//                                 or _ObjectToWorld as the object's placement)
//   #keywords A B                 keywords that become #defines when enabled (on the material
//                                 or globally); each combination is compiled once, when drawn
//   #property _Color color 1 1 1 1   (float, int, color, vector: values; texture: white, black,
//                                 gray or clear)
//   #vertex / #fragment           start of each stage; lines above the first are shared by both
// A uniform reads the material's value, else a global one, else zero. Materials start with a
// value for every declared property, so a value meant to be set globally ("_LightMode") is
// a uniform without a #property line. The device fills _ObjectToWorld, _MatrixV, _MatrixP,
// _MatrixVP, _MatrixMVP, _WorldSpaceCameraPos, _Time and _ScreenParams, "<tex>_ST" and
// "<tex>_TexelSize"; vertex stages read a_Position, a_Color, a_TexCoord0, a_TexCoord1,
// a_Normal and a_Tangent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

// The kind of a shader property (and of a material value).
enum class ShaderPropertyType { Float, Int, Color, Vector, Texture };

// Blend factors of the render state.
enum class BlendFactor { Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha };

// Depth comparisons of the render state.
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

// Which faces are culled; front faces wind clockwise as seen from the camera.
enum class CullMode { Off, Front, Back };

// Render queues of the original engine; below 2500 draws as opaque.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

// One declared property with its default.
struct ShaderProperty {
    std::string name;
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;
    // For textures: "white", "black", "gray", "clear" (the GPU side supplies them).
    std::string defaultTexture;
};

// Fixed-function state a shader draws with.
struct ShaderRenderState {
    int queue = RenderQueue::Geometry;
    bool blend = false;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    // Small meshes drawn with this shader may be merged into one draw, their positions
    // moved into world space on the CPU (other streams pass through as they are).
    bool batching = true;
};

// A parsed shader asset; the GPU side compiles its variants.
class Shader : public Object {
public:
    // Parses `source`; problems in the directives are logged and the line is skipped.
    Shader(std::string name, std::string_view source);

    // The shader of that name: from the cache, else loaded from the search folders
    // (assets/Shaders of the source tree first). A missing shader logs one error per name
    // for the whole run and answers null.
    static Shader* Find(const std::string& name);
    // Registers a shader made from source text under `name`, replacing any cached one.
    static Shader* CreateFromSource(const std::string& name, std::string_view source);
    // Adds a folder searched after the ones already known.
    static void AddSearchPath(const std::string& folder);

    // The number standing for a property name, the same for the whole run.
    static int PropertyToID(std::string_view name);
    // The name behind an id ("" for an unknown id).
    static const std::string& IDToName(int id);

    // --- global values, seen by every material that does not set its own ---
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, static_cast<float>(value)); }
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
    static void SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalVector(int id, const Vector4& value);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(name, Vector4(value)); }
    static Color GetGlobalColor(std::string_view name) { return Color(GetGlobalVector(name)); }
    // Whether a global float or vector was set for the id; fills `out` when it was.
    static bool TryGetGlobal(int id, Vector4& out);

    // --- global keywords ---
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    // Grows whenever the global keyword set changes; materials cache their variant on it.
    static std::uint64_t GlobalKeywordRevision();
    // Clears every global value and keyword, and forgets which missing shaders were already
    // reported (tests start from a clean slate).
    static void ResetGlobals();

    // --- the asset ---
    const ShaderRenderState& RenderState() const { return _state; }
    int RenderQueueValue() const { return _state.queue; }
    const std::vector<ShaderProperty>& Properties() const { return _properties; }
    const ShaderProperty* FindProperty(int id) const;
    const std::vector<std::string>& Keywords() const { return _keywords; }
    // Index of a declared keyword, or -1.
    int KeywordIndex(std::string_view keyword) const;
    // Whether the parse found both stages; a shader without them draws nothing.
    bool IsSupported() const { return !_vertex.empty() && !_fragment.empty(); }

    // The full GLSL text of one stage with the given keyword bits defined.
    std::string StageSource(bool vertexStage, std::uint64_t keywordMask) const;

private:
    void Parse(std::string_view source);
    bool ParseDirective(std::string_view line, int lineNumber);

    ShaderRenderState _state;
    std::vector<ShaderProperty> _properties;
    std::vector<std::string> _keywords;
    std::string _common, _vertex, _fragment;
    int _commonLine = 1, _vertexLine = 1, _fragmentLine = 1;
};

} // namespace Engine
