// Device copies of meshes, textures and render textures for the GL device, keyed by the
// asset's instance id. Each copy is brought up to date when it is used (a mesh re-uploads
// only its changed ranges, a texture re-uploads when its revision moved) and is deleted
// once its asset is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Engine {

class Mesh;
class RenderTexture;
class Texture2D;

// Where one stream of a mesh is and how the vertex stage reads it; no data when the mesh
// lacks the stream.
struct GLStreamLayout {
    const void* data = nullptr;
    std::size_t stride = 0;
    int components = 0;
    unsigned type = 0;
    bool normalized = false;

    static GLStreamLayout Of(const Mesh& mesh, int stream);
};

// A mesh's vertex array, one buffer per stream and the index buffer.
struct GLMesh {
    unsigned vao = 0;
    unsigned buffers[6] = {};
    unsigned indexBuffer = 0;
    int vertexCount = 0;
    int indexCount = 0;
    // Attribute slots with data; the others read constants.
    unsigned enabledMask = 0;
    std::weak_ptr<detail::LifeToken> life;
};

// A texture on the device and what it was last made from.
struct GLTexture {
    unsigned texture = 0;
    std::uint64_t revision = 0;
    int width = 0, height = 0, format = -1;
    int wrap = -1, filter = -1;
    bool mipmaps = false;
    // Uploaded smaller than it is (the device's limit); warned about once.
    bool scaled = false, warned = false;
    std::weak_ptr<detail::LifeToken> life;
};

// A render texture's texture (colour, or depth for a depth-format one), depth buffer and
// framebuffer. Anti-aliased, `framebuffer` draws into multisampled buffers and `resolved`
// holds the texture that the samples are resolved into before it is sampled or read.
struct GLTarget {
    unsigned texture = 0;
    unsigned depth = 0;
    unsigned framebuffer = 0;
    unsigned samplesColor = 0;
    unsigned resolved = 0;
    int width = 0, height = 0, depthBits = 0, format = 0, samples = 1;
    // Drawn into since the last resolve.
    bool unresolved = false;
    std::uint32_t generation = 0;
    std::weak_ptr<detail::LifeToken> life;
    // The framebuffer that holds the finished image: `resolved`, else `framebuffer`.
    unsigned ReadFramebuffer() const { return resolved ? resolved : framebuffer; }
};

// The device objects of one GL context.
class GLResources {
public:
    GLResources() = default;
    GLResources(const GLResources&) = delete;
    GLResources& operator=(const GLResources&) = delete;
    ~GLResources();

    // The mesh's device copy, uploaded or updated as needed.
    GLMesh& Prepare(const Mesh& mesh);
    // The texture's device copy (a Texture2D or a RenderTexture), or 0 for anything else.
    unsigned Texture(Object* texture, int& width, int& height);
    // The render texture's framebuffer, made or remade as needed.
    GLTarget& Target(RenderTexture& texture);
    // Resolves an anti-aliased target's samples into its texture if it was drawn since;
    // keeps the framebuffer bindings as they were.
    void Resolve(GLTarget& target);
    // Frees the render texture's device objects now.
    void ReleaseTarget(const RenderTexture& texture);
    int TargetCount() const { return static_cast<int>(_targets.size()); }
    // A 1x1 texture by name: "white", "black", "gray", "clear" or "bump" (white otherwise).
    unsigned DefaultTexture(const std::string& name);

    void CollectGarbage();
    // Forgets every device object without deleting it: its context is gone. Each asset is
    // uploaded (a render texture made, empty) again on its next use.
    void Abandon();
    int MeshCount() const { return static_cast<int>(_meshes.size()); }

    // The largest texture side drawn as it is: the device's GL_MAX_TEXTURE_SIZE (GL ES 3.0
    // promises only 2048), or a smaller limit set here. A larger texture is uploaded scaled
    // down to fit, with a warning naming it. 0 restores the device's own limit.
    int MaxTextureSize();
    static void SetTextureSizeLimit(int size);

private:
    void Upload(const Mesh& mesh, GLMesh& entry, bool full);
    unsigned UploadTexture(const Texture2D& texture, GLTexture& entry);
    static void DeleteTarget(GLTarget& target);

    std::unordered_map<int, GLMesh> _meshes;
    std::unordered_map<int, GLTexture> _textures;
    std::unordered_map<int, GLTarget> _targets;
    unsigned _defaults[5] = {};
    int _deviceMaxTextureSize = 0;
};

} // namespace Engine
