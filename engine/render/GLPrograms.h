// Compiled shader variants for the GL device: one program per shader and keyword set, made
// the first time it is drawn with and kept; a variant that fails to compile or link is
// reported once and draws nothing. Each program knows its uniforms by property id.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Shader;

// Fixed attribute slots every shader's vertex stage reads from.
struct GLAttribute {
    static constexpr unsigned Position = 0;  // in vec3 a_Position
    static constexpr unsigned Color = 1;     // in vec4 a_Color
    static constexpr unsigned TexCoord0 = 2; // in vec2 a_TexCoord0
    static constexpr unsigned TexCoord1 = 3; // in vec2 a_TexCoord1
    static constexpr unsigned Normal = 4;    // in vec3 a_Normal
    static constexpr unsigned Tangent = 5;   // in vec4 a_Tangent
};

// Uniforms the device fills itself on every draw or camera change.
enum class GLBuiltin { ObjectToWorld, MatrixV, MatrixP, MatrixVP, MatrixMVP, CameraPosition, Time, ScreenParams, Count };

// One linked variant.
struct GLProgram {
    // How a material value reaches one uniform.
    struct Uniform {
        int location = -1;
        unsigned glType = 0;
        int propertyId = 0;
        // "<tex>_ST" and "<tex>_TexelSize" uniforms name the texture they describe.
        enum class Kind { Value, Sampler, ScaleOffset, TexelSize } kind = Kind::Value;
        int textureUnit = -1;
    };

    unsigned program = 0;
    bool failed = false;
    std::vector<Uniform> uniforms;
    int builtins[static_cast<int>(GLBuiltin::Count)];
    std::weak_ptr<detail::LifeToken> shaderLife;
    // The device's camera stamp when this program last received the camera's uniforms
    // (uniforms live in each program, so every program needs them once per camera).
    mutable std::uint64_t cameraStamp = 0;
};

// The programs of one GL context.
class GLProgramCache {
public:
    GLProgramCache() = default;
    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;
    ~GLProgramCache();

    // The program of that variant, compiled on first request; null when it failed.
    GLProgram* Get(const Shader& shader, std::uint64_t keywordMask);
    // Deletes programs of shaders that no longer exist.
    void CollectGarbage();
    // Forgets every program without deleting it: its context is gone. Variants are built
    // again on their next use.
    void Abandon() { _programs.clear(); }
    int Count() const { return static_cast<int>(_programs.size()); }

private:
    // A shader instance and a keyword set.
    struct Key {
        int shaderId;
        std::uint64_t mask;
        bool operator==(const Key& other) const { return shaderId == other.shaderId && mask == other.mask; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>()(key.mask * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(key.shaderId));
        }
    };
    std::unique_ptr<GLProgram> Build(const Shader& shader, std::uint64_t keywordMask);

    std::unordered_map<Key, std::unique_ptr<GLProgram>, KeyHash> _programs;
};

} // namespace Engine
