#include "engine/render/GLResources.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

bool Alive(const std::weak_ptr<detail::LifeToken>& life) {
    auto token = life.lock();
    return token && token->object;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat: break;
    }
    return GL_REPEAT;
}

} // namespace

GLStreamLayout GLStreamLayout::Of(const Mesh& mesh, int stream) {
    GLStreamLayout layout;
    switch (static_cast<MeshStream>(stream)) {
    case MeshStream::Position:
        if (!mesh.Vertices().empty()) layout = {mesh.Vertices().data(), sizeof(Vector3), 3, GL_FLOAT, false};
        break;
    case MeshStream::Color:
        if (!mesh.ColorsBytes().empty())
            layout = {mesh.ColorsBytes().data(), sizeof(Color32), 4, GL_UNSIGNED_BYTE, true};
        else if (!mesh.ColorsFloat().empty())
            layout = {mesh.ColorsFloat().data(), sizeof(Color), 4, GL_FLOAT, false};
        break;
    case MeshStream::UV0:
        if (!mesh.Uv().empty()) layout = {mesh.Uv().data(), sizeof(Vector2), 2, GL_FLOAT, false};
        break;
    case MeshStream::UV1:
        if (!mesh.Uv2().empty()) layout = {mesh.Uv2().data(), sizeof(Vector2), 2, GL_FLOAT, false};
        break;
    case MeshStream::Normal:
        if (!mesh.Normals().empty()) layout = {mesh.Normals().data(), sizeof(Vector3), 3, GL_FLOAT, false};
        break;
    case MeshStream::Tangent:
        if (!mesh.Tangents().empty()) layout = {mesh.Tangents().data(), sizeof(Vector4), 4, GL_FLOAT, false};
        break;
    }
    return layout;
}

GLResources::~GLResources() {
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(6, mesh.buffers);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.texture);
    for (auto& [id, target] : _targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteTextures(5, _defaults);
}

// ---------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------

GLMesh& GLResources::Prepare(const Mesh& mesh) {
    auto [it, fresh] = _meshes.try_emplace(mesh.GetInstanceID());
    GLMesh& entry = it->second;
    const MeshChanges& changes = mesh.Changes();
    if (fresh) entry.life = mesh.LifeToken();
    if (fresh || changes.layout) {
        Upload(mesh, entry, true);
    } else {
        bool any = changes.indices;
        for (const DirtyRange& range : changes.streams) any = any || !range.Empty();
        if (any) Upload(mesh, entry, false);
    }
    return entry;
}

void GLResources::Upload(const Mesh& mesh, GLMesh& entry, bool full) {
    const MeshChanges& changes = mesh.Changes();
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(6, entry.buffers);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.vao);
    if (full) {
        entry.enabledMask = 0;
        entry.vertexCount = mesh.VertexCount();
        for (int stream = 0; stream < kMeshStreamCount; ++stream) {
            GLStreamLayout layout = GLStreamLayout::Of(mesh, stream);
            const GLuint slot = static_cast<GLuint>(stream);
            if (!layout.data) {
                glDisableVertexAttribArray(slot);
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[stream]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.stride * entry.vertexCount), layout.data, usage);
            glVertexAttribPointer(slot, layout.components, layout.type, layout.normalized ? GL_TRUE : GL_FALSE,
                                  static_cast<GLsizei>(layout.stride), nullptr);
            glEnableVertexAttribArray(slot);
            entry.enabledMask |= 1u << stream;
        }
    } else {
        for (int stream = 0; stream < kMeshStreamCount; ++stream) {
            const DirtyRange& range = changes.streams[stream];
            GLStreamLayout layout = GLStreamLayout::Of(mesh, stream);
            if (range.Empty() || !layout.data) continue;
            glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[stream]);
            const auto* bytes = static_cast<const unsigned char*>(layout.data);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(layout.stride * range.begin),
                            static_cast<GLsizeiptr>(layout.stride * (range.end - range.begin)), bytes + layout.stride * range.begin);
        }
    }
    if (full || changes.indices) {
        entry.indexCount = static_cast<int>(mesh.Triangles().size());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(int) * mesh.Triangles().size()),
                     mesh.Triangles().data(), usage);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.AcknowledgeChanges();
}

// ---------------------------------------------------------------------------
// Textures
// ---------------------------------------------------------------------------

unsigned GLResources::Texture(Object* texture, int& width, int& height) {
    if (auto* image = dynamic_cast<Texture2D*>(texture)) {
        auto [it, fresh] = _textures.try_emplace(image->GetInstanceID());
        if (fresh) it->second.life = image->LifeToken();
        width = image->Width();
        height = image->Height();
        return UploadTexture(*image, it->second);
    }
    if (auto* target = dynamic_cast<RenderTexture*>(texture)) {
        GLTarget& entry = Target(*target);
        width = entry.width;
        height = entry.height;
        return entry.texture;
    }
    return 0;
}

unsigned GLResources::UploadTexture(const Texture2D& texture, GLTexture& entry) {
    const int format = static_cast<int>(texture.Format());
    const int wrap = static_cast<int>(texture.WrapMode());
    const int filter = static_cast<int>(texture.FilterMode());
    const bool mipmaps = texture.MipmapCount() > 1;
    if (!entry.texture) glGenTextures(1, &entry.texture);
    if (texture.Width() <= 0 || texture.Height() <= 0) return entry.texture;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.revision != texture.Revision()) {
        GLint internal = GL_RGBA8;
        GLenum layout = GL_RGBA;
        switch (texture.Format()) {
        case TextureFormat::RGB24: internal = GL_RGB8, layout = GL_RGB; break;
        case TextureFormat::Alpha8: internal = GL_R8, layout = GL_RED; break;
        case TextureFormat::RGBA32: break;
        }
        const auto data = texture.GetRawTextureData();
        if (entry.width != texture.Width() || entry.height != texture.Height() || entry.format != format) {
            glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, layout, GL_UNSIGNED_BYTE, data.data());
            // Alpha-only textures read as white with their alpha, as shaders of the original expect.
            const bool alpha = texture.Format() == TextureFormat::Alpha8;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alpha ? GL_ONE : GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alpha ? GL_ONE : GL_GREEN);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alpha ? GL_ONE : GL_BLUE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha ? GL_RED : (texture.Format() == TextureFormat::RGB24 ? GL_ONE : GL_ALPHA));
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), layout, GL_UNSIGNED_BYTE, data.data());
        }
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        entry.revision = texture.Revision();
        entry.width = texture.Width();
        entry.height = texture.Height();
        entry.format = format;
        entry.filter = -1;
    }
    if (entry.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.WrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.WrapMode()));
        entry.wrap = wrap;
    }
    if (entry.filter != filter || entry.mipmaps != mipmaps) {
        GLint magnify = texture.FilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint minify = magnify;
        if (mipmaps) {
            switch (texture.FilterMode()) {
            case FilterMode::Point: minify = GL_NEAREST_MIPMAP_NEAREST; break;
            case FilterMode::Bilinear: minify = GL_LINEAR_MIPMAP_NEAREST; break;
            case FilterMode::Trilinear: minify = GL_LINEAR_MIPMAP_LINEAR; break;
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
        entry.filter = filter;
        entry.mipmaps = mipmaps;
    }
    return entry.texture;
}

unsigned GLResources::DefaultTexture(const std::string& name) {
    static const char* kNames[5] = {"white", "black", "gray", "clear", "bump"};
    static const unsigned char kPixels[5][4] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {0, 0, 0, 0}, {128, 128, 255, 255}};
    int index = 0;
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) index = i;
    if (!_defaults[index]) {
        glGenTextures(1, &_defaults[index]);
        glBindTexture(GL_TEXTURE_2D, _defaults[index]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kPixels[index]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return _defaults[index];
}

// ---------------------------------------------------------------------------
// Render targets
// ---------------------------------------------------------------------------

GLTarget& GLResources::Target(RenderTexture& texture) {
    auto [it, fresh] = _targets.try_emplace(texture.GetInstanceID());
    GLTarget& entry = it->second;
    if (fresh) entry.life = texture.LifeToken();
    const bool stale = entry.width != texture.Width() || entry.height != texture.Height() ||
                       entry.depthBits != texture.Depth() || entry.generation != texture.Generation();
    if (entry.framebuffer && !stale) return entry;
    if (entry.framebuffer) {
        glDeleteFramebuffers(1, &entry.framebuffer);
        glDeleteTextures(1, &entry.texture);
        glDeleteRenderbuffers(1, &entry.depth);
        entry.depth = 0;
    }
    if (!texture.IsCreated()) texture.Create();
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.depthBits = texture.Depth();
    entry.generation = texture.Generation();
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
    if (entry.depthBits > 0) {
        glGenRenderbuffers(1, &entry.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, entry.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, entry.width,
                              entry.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("RenderTexture \"" + texture.Name() + "\": the framebuffer is incomplete", &texture);
    return entry;
}

// ---------------------------------------------------------------------------
// Garbage
// ---------------------------------------------------------------------------

void GLResources::CollectGarbage() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (Alive(it->second.life)) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(6, it->second.buffers);
        glDeleteBuffers(1, &it->second.indexBuffer);
        it = _meshes.erase(it);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (Alive(it->second.life)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = _textures.erase(it);
    }
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (Alive(it->second.life)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.texture);
        glDeleteRenderbuffers(1, &it->second.depth);
        it = _targets.erase(it);
    }
}

} // namespace Engine
