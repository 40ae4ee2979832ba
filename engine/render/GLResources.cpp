/*
 * Keeps device copies of meshes, textures and render targets, each in a map keyed by the asset's
 * instance id and made or refreshed when it is asked for. Prepare and Texture compare what an
 * asset reports as changed with what its entry last took, send the difference and then acknowledge
 * it to the asset. Target rebuilds a framebuffer when the render texture's description no longer
 * matches, and Resolve copies multisampled colour into the texture before it is sampled. Each
 * entry holds the asset's life token, by which CollectGarbage finds copies to delete. GL calls
 * here need the context current, while Abandon forgets names without calling GL.
 */
#include "engine/render/GLResources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLErrors.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// The token can outlast its asset while something still holds it, so the object pointer is checked
// as well.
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

// How a depth buffer of so many bits is stored: 16 bits alone, 24 with 8 of stencil (as a
// depth of 24 asks on the original engine), 32 as floats.
struct DepthFormat {
    // The four values must agree: GL accepts only certain pairs of internal format with layout and
    // type, and the packed depth-stencil format goes to the combined attachment point.
    GLenum internal, layout, type, attachment;
};

DepthFormat DepthFormatOf(int bits) {
    if (bits <= 16) return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GL_DEPTH_ATTACHMENT};
    if (bits <= 24) return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_DEPTH_STENCIL_ATTACHMENT};
    return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, GL_DEPTH_ATTACHMENT};
}

// The samples a target gets: what it asks, at most what the device offers; depth-only
// targets are not multisampled (their texture is what is drawn).
int SamplesFor(const RenderTexture& texture) {
    if (texture.AntiAliasing() <= 1 || texture.Format() == RenderTextureFormat::Depth) return 1;
    // Asked of GL once and kept for the rest of the process, so the first multisampled target
    // needs a current context.
    static GLint most = 0;
    if (most == 0) {
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        if (most < 1) most = 1;
    }
    return std::min(texture.AntiAliasing(), static_cast<int>(most));
}

// Shared by every GLResources and left alone by Abandon; 0 means no limit beyond the device's own.
int g_textureSizeLimit = 0;

// Box-filters pixels of `channels` bytes from a width x height image to fit x fitHeight.
std::vector<std::uint8_t> ScaleDown(std::span<const std::uint8_t> data, int channels, int width, int height, int fitWidth,
                                    int fitHeight) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(fitWidth) * static_cast<std::size_t>(fitHeight) * channels);
    for (int y = 0; y < fitHeight; ++y) {
        // Each output row averages source rows y0 up to but not including y1, and columns work
        // alike. Scaling 5 down to 2 gives the ranges 0-2 and 2-5, so no source pixel is skipped
        // or counted twice. The product is taken in 64 bits to keep large sizes from overflowing.
        const int y0 = static_cast<int>(static_cast<long long>(y) * height / fitHeight);
        // At least one row is taken, so the count divided by below is never zero even where both
        // bounds round to the same row.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * height / fitHeight));
        for (int x = 0; x < fitWidth; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * width / fitWidth);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * width / fitWidth));
            for (int c = 0; c < channels; ++c) {
                unsigned long long sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += data[(static_cast<std::size_t>(sy) * width + sx) * channels + c];
                const unsigned long long count = static_cast<unsigned long long>(y1 - y0) * static_cast<unsigned long long>(x1 - x0);
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2)
                // / 4 = 2, where plain division would give 1.
                out[(static_cast<std::size_t>(y) * fitWidth + x) * channels + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

// RGB565 words (the machine's byte order) as RGB bytes, each channel widened so its
// largest value gives 255.
std::vector<std::uint8_t> WidenRgb565(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(data.size() / 2 * 3);
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        std::uint16_t word;
        // Copied out because the byte data need not be aligned for a 16-bit read.
        std::memcpy(&word, data.data() + i, sizeof word);
        const unsigned r = word >> 11, g = (word >> 5) & 63u, b = word & 31u;
        std::uint8_t* p = out.data() + i / 2 * 3;
        // Adding about half the divisor rounds to nearest: a red of 16 gives (4080 + 15) / 31 =
        // 132, and 31 gives exactly 255.
        p[0] = static_cast<std::uint8_t>((r * 255u + 15u) / 31u);
        p[1] = static_cast<std::uint8_t>((g * 255u + 31u) / 63u);
        p[2] = static_cast<std::uint8_t>((b * 255u + 15u) / 31u);
    }
    return out;
}

} // namespace

// Describes one stream as it lies in the mesh's own memory. The pointer is borrowed, so it is good
// only until the mesh changes that array; a null `data` means the mesh lacks the stream. Byte
// colours win over float ones and are normalized, so 255 reaches the shader as 1.0.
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

int GLResources::MaxTextureSize() {
    if (_deviceMaxTextureSize <= 0) {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        // Stands in when the query gives nothing usable, so that the limit is never zero.
        _deviceMaxTextureSize = size > 0 ? size : 2048;
    }
    return g_textureSizeLimit > 0 ? std::min(g_textureSizeLimit, _deviceMaxTextureSize) : _deviceMaxTextureSize;
}

// Negative sizes count as 0. A texture already on the device keeps its copy until its revision
// changes, since the limit is read only during an upload.
void GLResources::SetTextureSizeLimit(int size) { g_textureSizeLimit = std::max(0, size); }

// Names that were never made are 0, which GL's delete calls ignore. After Abandon the maps are
// empty and the defaults are 0, so nothing is deleted by a stale name.
GLResources::~GLResources() {
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(6, mesh.buffers);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.texture);
    for (auto& [id, target] : _targets) DeleteTarget(target);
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
    // A new entry has no storage yet, and a changed layout may need other sizes or attribute
    // formats; both need the full path. Otherwise the mesh goes up in part, or not at all when no
    // stream range or index change is pending.
    if (fresh || changes.layout) {
        Upload(mesh, entry, true);
    } else {
        bool any = changes.indices;
        for (const DirtyRange& range : changes.streams) any = any || !range.Empty();
        if (any) Upload(mesh, entry, false);
    }
    return entry;
}

// A full upload allocates every present stream and records its attribute format in the vertex
// array. A partial one writes only changed ranges into that storage, so it relies on the mesh
// reporting a layout change whenever a stream's size or format differs.
void GLResources::Upload(const Mesh& mesh, GLMesh& entry, bool full) {
    const MeshChanges& changes = mesh.Changes();
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(6, entry.buffers);
        glGenBuffers(1, &entry.indexBuffer);
    }
    // Attribute formats, enabled slots and the index buffer binding are all stored in the bound
    // vertex array, so it must be bound before any of them is set.
    glBindVertexArray(entry.vao);
    if (full) {
        entry.enabledMask = 0;
        entry.vertexCount = mesh.VertexCount();
        for (int stream = 0; stream < kMeshStreamCount; ++stream) {
            GLStreamLayout layout = GLStreamLayout::Of(mesh, stream);
            // The stream number serves as the attribute slot, so MeshStream must keep the order of
            // GLAttribute.
            const GLuint slot = static_cast<GLuint>(stream);
            if (!layout.data) {
                // Turns off a slot that an earlier upload may have enabled; otherwise draws would
                // go on reading the old buffer. The bit also stays out of enabledMask.
                glDisableVertexAttribArray(slot);
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[stream]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.stride * entry.vertexCount), layout.data, usage);
            // The null pointer is offset 0 in the buffer bound just above, which GL records for
            // this slot along with the format.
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
            // Ranges count vertices and leave out the end: with a stride of 12, vertices 10 to 14
            // write 48 bytes at offset 120.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(layout.stride * range.begin),
                            static_cast<GLsizeiptr>(layout.stride * (range.end - range.begin)), bytes + layout.stride * range.begin);
        }
    }
    if (full || changes.indices) {
        // Any index change sends the whole list again, as 32-bit values, so its length may change
        // without a full upload.
        entry.indexCount = static_cast<int>(mesh.Triangles().size());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(int) * mesh.Triangles().size()),
                     mesh.Triangles().data(), usage);
    }
    // Released before the buffers, so that later index buffer bindings do not alter this mesh's
    // vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Comes after the last read of `changes`, since it tells the mesh that what was pending has
    // been taken.
    mesh.AcknowledgeChanges();
    CheckGLErrors("uploading mesh", &mesh);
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
        // The size handed back is the asset's own, even when the device copy was scaled down. This
        // path binds a texture that has pixels to the active unit; the render target path below
        // promises no binding.
        return UploadTexture(*image, it->second);
    }
    if (auto* target = dynamic_cast<RenderTexture*>(texture)) {
        GLTarget& entry = Target(*target);
        // Sampling a multisampled target reads its plain texture, which lacks the latest drawing
        // until the samples are resolved.
        Resolve(entry);
        width = entry.width;
        height = entry.height;
        return entry.texture;
    }
    // Null or an object of another type: `width` and `height` are left as the caller set them.
    return 0;
}

unsigned GLResources::UploadTexture(const Texture2D& texture, GLTexture& entry) {
    const int format = static_cast<int>(texture.Format());
    const int wrap = static_cast<int>(texture.WrapMode());
    const int filter = static_cast<int>(texture.FilterMode());
    const bool mipmaps = texture.MipmapCount() > 1;
    if (!entry.texture) glGenTextures(1, &entry.texture);
    // No storage is made and the revision is not recorded, so the upload happens once the texture
    // has a size.
    if (texture.Width() <= 0 || texture.Height() <= 0) return entry.texture;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Pixels go up only when the revision moved; wrap and filter are compared apart below, so
    // changing them alone sends no pixels.
    if (entry.revision != texture.Revision()) {
        GLint internal = GL_RGBA8;
        GLenum layout = GL_RGBA;
        GLenum type = GL_UNSIGNED_BYTE;
        switch (texture.Format()) {
        case TextureFormat::RGB24: internal = GL_RGB8, layout = GL_RGB; break;
        case TextureFormat::Alpha8: internal = GL_R8, layout = GL_RED; break;
        case TextureFormat::RGB565: internal = GL_RGB565, layout = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5; break;
        case TextureFormat::RGBA32: break;
        case TextureFormat::ARGB32: break; // bytes go up as they are; the swizzle below reorders them
        }
        const auto data = texture.GetRawTextureData();
        const int bytes = Texture2D::BytesPerPixel(texture.Format());
        // A texture beyond the device's limit would draw black: it goes up scaled down.
        const int limit = MaxTextureSize();
        const bool scaled = texture.Width() > limit || texture.Height() > limit;
        // Blocks can be patched only into a copy of the same size and format. A scaled copy has
        // neither the source's coordinates nor its size, so one scaled now or last time is
        // replaced in full.
        const bool whole = scaled || entry.scaled || texture.WholeChanged() || entry.width != texture.Width() ||
                           entry.height != texture.Height() || entry.format != format;
        if (scaled) {
            // One factor for both sides keeps the proportions: 4096x1000 under a limit of 2048
            // becomes 2048x500. The clamp keeps a very thin side from reaching 0.
            const double fit = static_cast<double>(limit) / std::max(texture.Width(), texture.Height());
            const int fitWidth = std::clamp(static_cast<int>(texture.Width() * fit), 1, limit);
            const int fitHeight = std::clamp(static_cast<int>(texture.Height() * fit), 1, limit);
            if (!entry.warned)
                Debug::LogWarning("Texture \"" + texture.Name() + "\" is " + std::to_string(texture.Width()) + "x" +
                                      std::to_string(texture.Height()) + ", more than this device's largest texture (" +
                                      std::to_string(limit) + "); it is drawn scaled down to " + std::to_string(fitWidth) + "x" +
                                      std::to_string(fitHeight),
                                  &texture);
            // Stays set while the entry lives, so a texture that changes often warns once.
            entry.warned = true;
            if (texture.Format() == TextureFormat::RGB565) {
                // Words are averaged as colours: they widen to bytes first and go up as RGB.
                const auto smaller = ScaleDown(WidenRgb565(data), 3, texture.Width(), texture.Height(), fitWidth, fitHeight);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, fitWidth, fitHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, smaller.data());
            } else {
                // Channels are averaged byte by byte, which suits the remaining formats because
                // each of their channels is one byte.
                const auto smaller = ScaleDown(data, bytes, texture.Width(), texture.Height(), fitWidth, fitHeight);
                glTexImage2D(GL_TEXTURE_2D, 0, internal, fitWidth, fitHeight, 0, layout, type, smaller.data());
            }
        } else if (whole) {
            glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, layout, type, data.data());
        } else {
            // Only blocks changed since the last upload (new glyphs of a font atlas, say).
            glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
            for (const TextureBlock& block : texture.ChangedBlocks()) {
                // Start of the block in the full image: with 256 pixels per row and 4 bytes each,
                // a block at (16, 2) starts at (512 + 16) * 4 = 2112. The row length set above
                // makes GL step by whole image rows rather than by the block's width.
                const std::size_t offset = (static_cast<std::size_t>(block.y) * texture.Width() + block.x) * bytes;
                glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, layout, type,
                                data.data() + offset);
            }
            // Unpack settings belong to the context, not the texture; left set, this one would
            // make later uploads of other widths read the wrong rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        // The swizzle depends on the format alone, and a new format forces a whole upload, so
        // patched blocks can keep the one already set.
        if (whole) {
            // Alpha-only textures read as white with their alpha, as shaders of the original
            // expect; ARGB32's bytes land as (a, r, g, b) in the four channels.
            GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            switch (texture.Format()) {
            case TextureFormat::Alpha8: swizzle[0] = swizzle[1] = swizzle[2] = GL_ONE, swizzle[3] = GL_RED; break;
            case TextureFormat::RGB24:
            case TextureFormat::RGB565: swizzle[3] = GL_ONE; break;
            // With bytes (255, 10, 20, 30) stored as R, G, B and A, red reads G = 10, green 20,
            // blue 30 and alpha R = 255.
            case TextureFormat::ARGB32: swizzle[0] = GL_GREEN, swizzle[1] = GL_BLUE, swizzle[2] = GL_ALPHA, swizzle[3] = GL_RED; break;
            case TextureFormat::RGBA32: break;
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        // The smaller levels are made from level 0, so they must follow the pixels after a patch
        // as well as after a whole upload.
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        CheckGLErrors("uploading texture", &texture);
        // Must follow the reads of WholeChanged and ChangedBlocks, as it tells the texture that
        // its pending changes were taken.
        texture.AcknowledgeUpload();
        entry.scaled = scaled;
        entry.revision = texture.Revision();
        // The asset's size, not the scaled one, since the next upload compares it with the asset
        // again.
        entry.width = texture.Width();
        entry.height = texture.Height();
        entry.format = format;
        // Makes the comparison below fail, so the filters are sent again after each upload.
        entry.filter = -1;
    }
    if (entry.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.WrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.WrapMode()));
        entry.wrap = wrap;
    }
    if (entry.filter != filter || entry.mipmaps != mipmaps) {
        GLint magnify = texture.FilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // Without mipmaps the minifying filter must not be a mipmap one, or GL would treat the
        // texture as incomplete. Trilinear then works as plain linear.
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
    // An unknown name gets white, the first entry.
    int index = 0;
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) index = i;
    if (!_defaults[index]) {
        glGenTextures(1, &_defaults[index]);
        // Making a default leaves it bound to the active unit, while finding one already made
        // binds nothing.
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
    // Anything that shapes the storage counts, as well as the generation. A target without a
    // framebuffer is built whatever the comparison says.
    const bool stale = entry.width != texture.Width() || entry.height != texture.Height() || entry.depthBits != texture.Depth() ||
                       entry.format != static_cast<int>(texture.Format()) || entry.generation != texture.Generation() ||
                       entry.samples != SamplesFor(texture);
    if (entry.framebuffer && !stale) return entry;
    // Also sets the names to 0, so optional parts the new description lacks, such as depth or
    // samples, do not keep old ones. Building from here on leaves the new framebuffer bound, so a
    // caller must bind its own again.
    DeleteTarget(entry);
    if (!texture.IsCreated()) texture.Create();
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.depthBits = texture.Depth();
    entry.format = static_cast<int>(texture.Format());
    // Read after Create, so the next comparison sees any generation that call set.
    entry.generation = texture.Generation();
    entry.samples = SamplesFor(texture);
    entry.unresolved = false;
    const bool depthOnly = texture.Format() == RenderTextureFormat::Depth;
    // A depth target that asks for 0 bits still needs a depth texture and gets 24 bits.
    const DepthFormat depth = DepthFormatOf(depthOnly && entry.depthBits == 0 ? 24 : entry.depthBits);

    // The texture that is sampled: colour, or the depth of a depth-format target.
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (depthOnly) {
        glTexImage2D(GL_TEXTURE_2D, 0, depth.internal, entry.width, entry.height, 0, depth.layout, depth.type, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // GL ES 3.0 does not filter depth textures linearly when they are read as plain values; with a
    // linear filter they would count as incomplete.
    const GLint filter = depthOnly ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    if (depthOnly) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, depth.attachment, GL_TEXTURE_2D, entry.texture, 0);
        // There is no colour attachment to write or read, so both are switched off for this
        // framebuffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else if (entry.samples > 1) {
        // Drawn multisampled; the samples are resolved into the texture through `resolved`.
        glGenRenderbuffers(1, &entry.samplesColor);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.samplesColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, entry.samples, GL_RGBA8, entry.width, entry.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, entry.samplesColor);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
    }
    if (!depthOnly && entry.depthBits > 0) {
        glGenRenderbuffers(1, &entry.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
        if (entry.samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, entry.samples, depth.internal, entry.width, entry.height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depth.internal, entry.width, entry.height);
        // Depth must have the same sample count as colour for the framebuffer to be complete,
        // hence the two kinds of storage above.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth.attachment, GL_RENDERBUFFER, entry.depth);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (entry.samples > 1) {
        // A second framebuffer around the sampled texture, the destination Resolve copies into.
        // `resolved` stays 0 for targets without multisampling, which makes Resolve return at
        // once.
        glGenFramebuffers(1, &entry.resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, entry.resolved);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Restores the drawing framebuffer, so both kinds of target leave the same one bound.
        glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    }
    CheckGLErrors("setting up render texture", &texture);
    // The entry is kept even so: the same description is not rebuilt on each request, and the
    // error is logged once per build.
    if (!complete) Debug::LogError("RenderTexture \"" + texture.Name() + "\": the framebuffer is incomplete", &texture);
    return entry;
}

// May run in the middle of drawing, when a material samples the target, so it puts back the
// framebuffer bindings and scissor test it changes.
void GLResources::Resolve(GLTarget& target) {
    if (!target.resolved || !target.unresolved) return;
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor rectangle clips copies between framebuffers too, and would leave the rest of the
    // texture out of date.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolved);
    // Both rectangles are the same size, as GL ES requires when resolving samples. Only colour is
    // copied; multisampled depth stays behind.
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    target.unresolved = false;
}

// Frees the target at once rather than at the next collection. Asking for the same texture again
// builds a new one.
void GLResources::ReleaseTarget(const RenderTexture& texture) {
    auto it = _targets.find(texture.GetInstanceID());
    if (it == _targets.end()) return;
    DeleteTarget(it->second);
    _targets.erase(it);
}

// Zeroing the names makes a second call harmless and makes Target see that there is no
// framebuffer.
void GLResources::DeleteTarget(GLTarget& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.resolved) glDeleteFramebuffers(1, &target.resolved);
    if (target.texture) glDeleteTextures(1, &target.texture);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    if (target.samplesColor) glDeleteRenderbuffers(1, &target.samplesColor);
    target.framebuffer = target.resolved = target.texture = target.depth = target.samplesColor = 0;
}

// Deletes nothing on the device: the names belonged to the lost context, and the same numbers may
// name other objects in the new one. The size limit is cleared so that the new context is asked
// for its own.
void GLResources::Abandon() {
    _meshes.clear();
    _textures.clear();
    _targets.clear();
    for (unsigned& name : _defaults) name = 0;
    _deviceMaxTextureSize = 0;
}

// ---------------------------------------------------------------------------
// Garbage
// ---------------------------------------------------------------------------

void GLResources::CollectGarbage() {
    // erase gives the next entry, so the loop steps forward itself only when it keeps one. The two
    // loops below work the same way.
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
        DeleteTarget(it->second);
        it = _targets.erase(it);
    }
}

} // namespace Engine
