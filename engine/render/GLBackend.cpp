/*
 * Draws meshes, singly or merged into batches, with OpenGL ES 3 into the default framebuffer or a
 * render texture. Draw and DrawBatch both go through Prepare, which picks the shader variant, then
 * applies render state, material uniforms and built-in uniforms, skipping what its records say is
 * already set. Those records (_state, the _bound members and _cameraStamp) must be dropped by code
 * that changes the device behind them, as Clear, SetRenderTarget and CollectGarbage do. BeginFrame
 * comes before a frame's draws, since it replaces lost device objects, samples the time and
 * restarts the batch slots; EndFrame presents the result.
 */
#include "engine/render/GLBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GLErrors.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

GLenum BlendOf(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when an enumerator is added without a case.
    return GL_ONE;
}

GLenum CompareOf(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// Only the sign matters to the callers: negative means the placement mirrors. The translation
// column is left out. Scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1, since two mirrorings
// make a rotation.
float Determinant3x3(const Matrix4x4& m) {
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

// The value a uniform reads: the material's, else a global one, else the shader's default.
Vector4 Resolve(const Material& material, const Shader& shader, int id) {
    // An entry holding a texture has no usable vector, so it is passed over and the search goes on
    // to the globals and the default.
    if (const Material::Value* value = material.FindValue(id); value && value->type != ShaderPropertyType::Texture)
        return value->vector;
    Vector4 global;
    if (Shader::TryGetGlobal(id, global)) return global;
    if (const ShaderProperty* property = shader.FindProperty(id)) return property->defaultValue;
    return Vector4();
}

// One bit per stream the mesh has, colours as bytes and as floats apart.
unsigned StreamBits(const Mesh& mesh) {
    // Two meshes can share a batch only when these masks are equal. Positions, byte colours and a
    // first uv set give 1 + 2 + 4 = 7; float colours instead give 1 + 64 + 4 = 69, so the two
    // colour formats never mix under one stride.
    unsigned bits = mesh.Vertices().empty() ? 0u : 1u;
    if (!mesh.ColorsBytes().empty()) bits |= 1u << 1;
    else if (!mesh.ColorsFloat().empty()) bits |= 1u << 6;
    if (!mesh.Uv().empty()) bits |= 1u << 2;
    if (!mesh.Uv2().empty()) bits |= 1u << 3;
    if (!mesh.Normals().empty()) bits |= 1u << 4;
    if (!mesh.Tangents().empty()) bits |= 1u << 5;
    return bits;
}

// The first byte of a stream other than positions.
const void* StreamData(const Mesh& mesh, int stream) {
    // Byte colours win over float ones, the same preference as in StreamBits, so the pointer
    // agrees with the format that was compared there.
    switch (static_cast<MeshStream>(stream)) {
    case MeshStream::Color:
        return mesh.ColorsBytes().empty() ? static_cast<const void*>(mesh.ColorsFloat().data()) : mesh.ColorsBytes().data();
    case MeshStream::UV0: return mesh.Uv().data();
    case MeshStream::UV1: return mesh.Uv2().data();
    case MeshStream::Normal: return mesh.Normals().data();
    case MeshStream::Tangent: return mesh.Tangents().data();
    case MeshStream::Position: break;
    }
    return mesh.Vertices().data();
}

// Maps the first `size` bytes of the buffer bound to `target` for writing, its old content
// dropped; the buffer grows first when it is smaller. Null when the device refuses.
void* MapForWriting(GLenum target, std::size_t& capacity, std::size_t size) {
    // Growing by at least half keeps a slowly growing batch from reallocating each time: with
    // capacity 1000 a request for 1200 reserves 1500. `capacity` is the caller's record of the
    // buffer's size and is updated in place.
    if (size > capacity) {
        capacity = std::max(size, capacity + capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    // Invalidating lets the driver hand out fresh memory instead of waiting for draws that still
    // read the old content, so the caller must write all `size` bytes.
    return glMapBufferRange(target, 0, static_cast<GLsizeiptr>(size), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
}

} // namespace

// The context must be current before InitialiseContext issues its first GL call.
GLBackend::GLBackend(std::unique_ptr<GLContext> context, const char* name) : _context(std::move(context)), _name(name) {
    _context->MakeCurrent();
    InitialiseContext();
}

void GLBackend::InitialiseContext() {
    // Rows are packed without padding in both directions. With GL's default alignment of 4, a
    // one-byte-per-pixel image 5 wide would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The depth test stays on from here; ApplyState varies only the comparison and the write mask,
    // so a shader opts out with CompareFunction::Always.
    glEnable(GL_DEPTH_TEST);
    SetRenderTarget(nullptr);
    SetViewport(0, 0, Width(), Height());
}

// Used when the context was replaced: the old object names mean nothing in the new one, so they
// are forgotten here rather than deleted. Deleting them could hit new objects that were given the
// same numbers.
void GLBackend::RecreateDeviceObjects() {
    _resources.Abandon();
    _programs.Abandon();
    // The merged-draw buffers went with the old context too.
    _batches.clear();
    _nextBatch = 0;
    _boundProgram = nullptr;
    _boundMaterial = nullptr;
    _boundOverride = nullptr;
    // The new context starts with GL's defaults, so the next ApplyState must send everything.
    _stateKnown = false;
    ++_cameraStamp;
    _context->MakeCurrent();
    // Runs last, as it needs the new context current; it also puts rendering back on the default
    // framebuffer.
    InitialiseContext();
}

GLBackend::~GLBackend() {
    // Device objects go while their context is still current.
    // Members after the context go first, while it is still current.
    _context->MakeCurrent();
    DeleteBatchBuffers();
}

// Needs the context that made the objects to be current. The slot counter goes back with the list,
// because NextBatchBuffers relies on the two growing in step.
void GLBackend::DeleteBatchBuffers() {
    for (BatchBuffers& batch : _batches) {
        glDeleteVertexArrays(1, &batch.vao);
        glDeleteBuffers(kMeshStreamCount, batch.buffers);
        glDeleteBuffers(1, &batch.indexBuffer);
    }
    _batches.clear();
    _nextBatch = 0;
}

void GLBackend::BeginFrame() {
    // Checked before anything else touches the device, so that no name from the lost context is
    // used in this frame.
    if (_context->TakeContextReset()) {
        Debug::Log("GL device: the context was replaced; device objects are made again");
        RecreateDeviceObjects();
    }
    _context->MakeCurrent();
    Runtime* runtime = Runtime::Instance();
    // Sampled once, so all draws of a frame see the same time; without a runtime it is zero.
    _time = runtime ? static_cast<float>(runtime->TimeData().time) : 0.0f;
    // The new stamp makes each program take the built-in values, the time among them, again at its
    // next draw.
    ++_cameraStamp;
    // Forces the first draw to bind its material afresh, picking up global shader values changed
    // since the last frame.
    _boundMaterial = nullptr;
    // Slots are handed out from 0 again, so the n-th batch of this frame meets the buffers the
    // n-th batch filled last frame. An unchanged scene then needs no upload.
    _nextBatch = 0;
}

void GLBackend::EndFrame() {
    CheckGLErrors("drawing the frame");
    _context->Present();
}

// Null means the default framebuffer. The viewport is left as it was, so a caller switching to a
// target of another size must set it too.
void GLBackend::SetRenderTarget(RenderTexture* target) {
    if (target) {
        GLTarget& entry = _resources.Target(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
        // Whatever is drawn next lands in the samples; resolved when next sampled or read.
        if (entry.resolved) entry.unresolved = true;
        _targetWidth = entry.width;
        _targetHeight = entry.height;
        _target.Reset(target);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _context->DefaultFramebuffer());
        _targetWidth = Width();
        _targetHeight = Height();
        _target.Reset(nullptr);
    }
    // The next draw must look its textures up again, since the target just left may be one of
    // them.
    _boundMaterial = nullptr;
}

void GLBackend::SetViewport(int x, int y, int width, int height) {
    // Remembered because Clear uses it as its scissor rectangle.
    _viewport[0] = x, _viewport[1] = y, _viewport[2] = width, _viewport[3] = height;
    glViewport(x, y, width, height);
}

void GLBackend::Clear(bool color, bool depth, const Color& clearColor) {
    if (!color && !depth) return;
    // glClear ignores the viewport but obeys the scissor, so this confines the clear to the
    // viewport and leaves the rest of the target alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Write masks also apply to glClear: after a shader with zWrite off, the depth buffer would
    // keep its old content.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepthf(1.0f);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    // Left on, the scissor would cut later draws and the blit in CopyPixels as well.
    glDisable(GL_SCISSOR_TEST);
    // The depth mask may no longer match _state, so the next ApplyState sends all of it.
    _stateKnown = false;
}

void GLBackend::SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& cameraPosition) {
    _view = view;
    _projection = projection;
    // The view is applied first, then the projection; SetBuiltins puts the object's matrix to the
    // right of this product.
    _viewProjection = projection * view;
    _cameraPosition = cameraPosition;
    ++_cameraStamp;
    _boundMaterial = nullptr;
}

// Sends only what differs from the state recorded by the last call, or everything when that record
// cannot be relied on.
void GLBackend::ApplyState(const ShaderRenderState& state, bool mirrored) {
    const bool all = !_stateKnown;
    if (all || state.blend != _state.blend) state.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    // Factors are not sent while blending is off, yet _state records them. After blending with
    // SrcAlpha, an opaque shader listing One and then a blending one listing One, the record would
    // match while the device still holds SrcAlpha; testing !_state.blend forces the resend.
    if (state.blend && (all || !_state.blend || state.srcBlend != _state.srcBlend || state.dstBlend != _state.dstBlend))
        // Alpha accumulates as coverage (one over the other) whatever the colour factors, so a
        // render texture drawn with blending holds straight alpha and is not blended twice when
        // it is shown.
        glBlendFuncSeparate(BlendOf(state.srcBlend), BlendOf(state.dstBlend), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (all || state.zWrite != _state.zWrite) glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
    if (all || state.zTest != _state.zTest) glDepthFunc(CompareOf(state.zTest));
    if (all || state.cull != _state.cull) {
        if (state.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    // Front faces wind clockwise on screen; a mirroring placement turns them round.
    if (all || mirrored != _mirrored) glFrontFace(mirrored ? GL_CCW : GL_CW);
    _state = state;
    _mirrored = mirrored;
    _stateKnown = true;
}

// Works in two passes: textures are bound first and their sizes noted per unit, then the other
// uniforms are sent, since texel sizes need those notes. The program must already be in use,
// because glUniform calls write to the current one.
void GLBackend::BindMaterial(const GLProgram& program, const Material& material, Object* mainTexture) {
    const Shader& shader = *material.Shader();
    int unitWidth[16] = {}, unitHeight[16] = {};
    for (const GLProgram::Uniform& uniform : program.uniforms) {
        // The size arrays hold 16 units; samplers beyond them are skipped.
        if (uniform.kind != GLProgram::Uniform::Kind::Sampler || uniform.textureUnit >= 16) continue;
        // `mainTexture` replaces only the material's main texture, and only when it is not null.
        Object* texture = uniform.propertyId == Material::MainTextureId() && mainTexture ? mainTexture
                                                                                          : material.GetTexture(uniform.propertyId);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
        int width = 1, height = 1;
        unsigned name = texture ? _resources.Texture(texture, width, height) : 0;
        // No texture, or one without a device copy, falls back to the default named by the shader
        // property, or to white when there is no such property. Its size counts as 1 x 1.
        if (!name) {
            const ShaderProperty* property = shader.FindProperty(uniform.propertyId);
            name = _resources.DefaultTexture(property ? property->defaultTexture : std::string("white"));
            width = height = 1;
        }
        glBindTexture(GL_TEXTURE_2D, name);
        unitWidth[uniform.textureUnit] = width;
        unitHeight[uniform.textureUnit] = height;
    }
    // Leaves unit 0 active, so later texture calls do not land on whichever unit came last.
    glActiveTexture(GL_TEXTURE0);
    for (const GLProgram::Uniform& uniform : program.uniforms) {
        switch (uniform.kind) {
        case GLProgram::Uniform::Kind::Sampler: break;
        case GLProgram::Uniform::Kind::ScaleOffset: {
            Vector4 st = material.GetTextureScaleOffset(uniform.propertyId);
            glUniform4f(uniform.location, st.x, st.y, st.z, st.w);
            break;
        }
        case GLProgram::Uniform::Kind::TexelSize: {
            int unit = uniform.textureUnit;
            // A unit without a recorded size counts as 1, which also keeps the divisions below
            // from hitting zero. A 256 x 128 texture gives (1/256, 1/128, 256, 128).
            float w = unit >= 0 && unit < 16 && unitWidth[unit] > 0 ? static_cast<float>(unitWidth[unit]) : 1.0f;
            float h = unit >= 0 && unit < 16 && unitHeight[unit] > 0 ? static_cast<float>(unitHeight[unit]) : 1.0f;
            glUniform4f(uniform.location, 1.0f / w, 1.0f / h, w, h);
            break;
        }
        case GLProgram::Uniform::Kind::Value: {
            Vector4 v = Resolve(material, shader, uniform.propertyId);
            // Values are stored as four floats whatever their type; the uniform's own type decides
            // how many are sent. Integers are cut towards zero, so 2.9 becomes 2, and types not
            // listed keep what the program holds.
            switch (uniform.glType) {
            case GL_FLOAT: glUniform1f(uniform.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(uniform.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
            case GL_INT:
            case GL_BOOL: glUniform1i(uniform.location, static_cast<GLint>(v.x)); break;
            default: break;
            }
            break;
        }
        }
    }
}

void GLBackend::SetBuiltins(const GLProgram& program, const Matrix4x4& objectToWorld) {
    const int* at = program.builtins;
    // Uniform values belong to the program, so each one carries the stamp it last saw. Camera
    // values are sent once per program and stamp; the object matrices below go out on every draw.
    if (program.cameraStamp != _cameraStamp) {
        program.cameraStamp = _cameraStamp;
        // A location below zero means the program does not use that built-in.
        if (int l = at[static_cast<int>(GLBuiltin::MatrixV)]; l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, _view.Data());
        if (int l = at[static_cast<int>(GLBuiltin::MatrixP)]; l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, _projection.Data());
        if (int l = at[static_cast<int>(GLBuiltin::MatrixVP)]; l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, _viewProjection.Data());
        if (int l = at[static_cast<int>(GLBuiltin::CameraPosition)]; l >= 0)
            glUniform3f(l, _cameraPosition.x, _cameraPosition.y, _cameraPosition.z);
        // At 10 seconds this sends (0.5, 10, 20, 30).
        if (int l = at[static_cast<int>(GLBuiltin::Time)]; l >= 0) glUniform4f(l, _time / 20.0f, _time, _time * 2.0f, _time * 3.0f);
        if (int l = at[static_cast<int>(GLBuiltin::ScreenParams)]; l >= 0) {
            // Sizes are held to at least 1 to keep the divisions finite. A width of 800 gives
            // 1.00125 in the third component.
            float w = static_cast<float>(std::max(1, _targetWidth)), h = static_cast<float>(std::max(1, _targetHeight));
            glUniform4f(l, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
        }
    }
    if (int l = at[static_cast<int>(GLBuiltin::ObjectToWorld)]; l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, objectToWorld.Data());
    if (int l = at[static_cast<int>(GLBuiltin::MatrixMVP)]; l >= 0) {
        Matrix4x4 mvp = _viewProjection * objectToWorld;
        glUniformMatrix4fv(l, 1, GL_FALSE, mvp.Data());
    }
}

// Makes the device ready for one draw and returns null when no program is available, in which case
// nothing was changed. The material must have a shader; both draw methods check that first.
GLProgram* GLBackend::Prepare(const Material& material, Object* mainTexture, bool mirrored, const Matrix4x4& objectToWorld) {
    const Shader* shader = material.Shader();
    GLProgram* program = _programs.Get(*shader, material.VariantMask());
    if (!program) return nullptr;
    ApplyState(shader->RenderState(), mirrored);
    if (_boundProgram != program) {
        glUseProgram(program->program);
        _boundProgram = program;
        // The new program may hold another material's uniforms, so the material is bound again
        // even if it is the same one.
        _boundMaterial = nullptr;
    }
    // The revision catches edits to a material that is still bound, and the override catches the
    // same material drawn with another main texture.
    if (_boundMaterial != &material || _boundRevision != material.Revision() || _boundOverride != mainTexture) {
        BindMaterial(*program, material, mainTexture);
        _boundMaterial = &material;
        _boundRevision = material.Revision();
        _boundOverride = mainTexture;
    }
    SetBuiltins(*program, objectToWorld);
    return program;
}

// These constants are context state, not part of the vertex array, so they are set before each
// draw rather than stored with the mesh.
void GLBackend::SetMissingStreams(unsigned enabledMask) {
    // Streams the mesh lacks read constants: white for colours, zero otherwise.
    if (!(enabledMask & (1u << GLAttribute::Color))) glVertexAttrib4f(GLAttribute::Color, 1, 1, 1, 1);
    if (!(enabledMask & (1u << GLAttribute::TexCoord0))) glVertexAttrib4f(GLAttribute::TexCoord0, 0, 0, 0, 1);
    if (!(enabledMask & (1u << GLAttribute::TexCoord1))) glVertexAttrib4f(GLAttribute::TexCoord1, 0, 0, 0, 1);
    if (!(enabledMask & (1u << GLAttribute::Normal))) glVertexAttrib4f(GLAttribute::Normal, 0, 0, 0, 1);
    if (!(enabledMask & (1u << GLAttribute::Tangent))) glVertexAttrib4f(GLAttribute::Tangent, 0, 0, 0, 1);
}

bool GLBackend::Draw(const Mesh& mesh, const Material& material, const Matrix4x4& objectToWorld, Object* mainTexture) {
    const Shader* shader = material.Shader();
    // False tells the caller that nothing was drawn; an empty mesh ends here before any device
    // work.
    if (!shader || !shader->IsSupported() || mesh.Triangles().empty() || mesh.VertexCount() == 0) return false;
    GLMesh& device = _resources.Prepare(mesh);
    if (!Prepare(material, mainTexture, Determinant3x3(objectToWorld) < 0, objectToWorld)) return false;
    glBindVertexArray(device.vao);
    SetMissingStreams(device.enabledMask);
    // The null pointer is an offset of 0 into the element buffer held by the bound vertex array.
    glDrawElements(GL_TRIANGLES, device.indexCount, GL_UNSIGNED_INT, nullptr);
    // Unbound at once, because a later element buffer binding would otherwise be written into this
    // mesh's vertex array.
    glBindVertexArray(0);
    return true;
}

// Hands out buffer sets in a ring, made on first use; after kBatchBufferSets batches slot 0 comes
// round again. The counter restarts whenever the list is emptied, so a missing slot is always the
// next one to append. The reference holds only until the list grows.
GLBackend::BatchBuffers& GLBackend::NextBatchBuffers() {
    const std::size_t slot = _nextBatch++ % kBatchBufferSets;
    if (slot >= _batches.size()) {
        BatchBuffers& batch = _batches.emplace_back();
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(kMeshStreamCount, batch.buffers);
        glGenBuffers(1, &batch.indexBuffer);
    }
    return _batches[slot];
}

// Writes all parts into one set of buffers. With `positionsOnly` the batch must already hold the
// same parts in the same order: other streams are kept, `layouts` is not read, and indices are
// rewritten only if needed.
bool GLBackend::FillBatch(BatchBuffers& batch, std::span<const BatchPart> parts, const GLStreamLayout* layouts, bool positionsOnly) {
    // Cleared first, so that any early return below leaves the batch marked as unusable for the
    // next frame.
    batch.filled = false;
    std::size_t vertexCount = 0, indexCount = 0;
    bool indices = !positionsOnly;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        vertexCount += parts[i].mesh->Vertices().size();
        indexCount += parts[i].mesh->Triangles().size();
        // A part that became mirrored, or stopped being so, needs its triangles wound the other
        // way, so moving alone can force new indices.
        if (positionsOnly && (Determinant3x3(*parts[i].objectToWorld) < 0) != batch.parts[i].flip) indices = true;
    }
    // The element buffer binding belongs to the vertex array.
    glBindVertexArray(batch.vao);

    // Positions move to world space; the other streams are copied as they are.
    glBindBuffer(GL_ARRAY_BUFFER, batch.buffers[0]);
    auto* position = static_cast<Vector3*>(MapForWriting(GL_ARRAY_BUFFER, batch.bytes[0], vertexCount * sizeof(Vector3)));
    if (!position) return false;
    for (const BatchPart& part : parts) {
        const Matrix4x4& m = *part.objectToWorld;
        for (const Vector3& v : part.mesh->Vertices()) *position++ = m.MultiplyPoint3x4(v);
    }
    // GL reports here that the mapped memory was lost while being written; its content is then
    // undefined and must not be drawn.
    if (glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) return false;
    if (!positionsOnly) {
        batch.enabled = 1u;
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        glEnableVertexAttribArray(0);
        for (int stream = 1; stream < kMeshStreamCount; ++stream) {
            const GLuint slot = static_cast<GLuint>(stream);
            const GLStreamLayout& layout = layouts[stream];
            if (!layout.data) {
                // This set may have served a batch that had the stream; left enabled, the slot
                // would read that batch's old data.
                glDisableVertexAttribArray(slot);
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, batch.buffers[stream]);
            // One stride serves all parts, which holds because DrawBatch compared their StreamBits
            // first.
            auto* out = static_cast<unsigned char*>(MapForWriting(GL_ARRAY_BUFFER, batch.bytes[stream], layout.stride * vertexCount));
            if (!out) return false;
            for (const BatchPart& part : parts) {
                const std::size_t size = layout.stride * part.mesh->Vertices().size();
                std::memcpy(out, StreamData(*part.mesh, stream), size);
                out += size;
            }
            if (glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) return false;
            glVertexAttribPointer(slot, layout.components, layout.type, layout.normalized ? GL_TRUE : GL_FALSE,
                                  static_cast<GLsizei>(layout.stride), nullptr);
            glEnableVertexAttribArray(slot);
            batch.enabled |= 1u << stream;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    if (indices) {
        // 16-bit indices when the vertices allow it. A mirroring placement turns its
        // triangles round in world space; turning them back keeps their faces where a draw of
        // their own (with the front face swapped) has them.
        const bool shortIndices = vertexCount <= 65536;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        void* mapped = MapForWriting(GL_ELEMENT_ARRAY_BUFFER, batch.indexBytes,
                                     indexCount * (shortIndices ? sizeof(std::uint16_t) : sizeof(unsigned)));
        if (!mapped) return false;
        auto fill = [&](auto* out) {
            using Index = std::remove_pointer_t<decltype(out)>;
            std::size_t base = 0;
            for (const BatchPart& part : parts) {
                const std::vector<int>& triangles = part.mesh->Triangles();
                const std::size_t n = triangles.size();
                // Swapping the last two corners reverses the winding: triangle (0, 1, 2) with base
                // 4 is written as 4, 6, 5.
                if (Determinant3x3(*part.objectToWorld) < 0) {
                    for (std::size_t t = 0; t + 2 < n; t += 3) {
                        out[t] = static_cast<Index>(base + static_cast<std::size_t>(triangles[t]));
                        out[t + 1] = static_cast<Index>(base + static_cast<std::size_t>(triangles[t + 2]));
                        out[t + 2] = static_cast<Index>(base + static_cast<std::size_t>(triangles[t + 1]));
                    }
                } else {
                    for (std::size_t t = 0; t < n; ++t) out[t] = static_cast<Index>(base + static_cast<std::size_t>(triangles[t]));
                }
                out += n;
                // Indices count from each mesh's own first vertex, so they are shifted by the
                // vertices before it: after a part with 4 vertices, index 2 becomes 6.
                base += part.mesh->Vertices().size();
            }
        };
        if (shortIndices) fill(static_cast<std::uint16_t*>(mapped));
        else fill(static_cast<unsigned*>(mapped));
        if (glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) != GL_TRUE) return false;
        // Stored only when indices were written; a move that keeps them also keeps the earlier
        // count and index size.
        batch.indexCount = indexCount;
        batch.shortIndices = shortIndices;
    }

    // Records what the buffers now hold, for DrawBatch to compare against when this slot comes
    // round again.
    batch.parts.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        BatchRecord& record = batch.parts[i];
        record.meshRevision = parts[i].mesh->Revision();
        record.objectToWorld = *parts[i].objectToWorld;
        record.flip = Determinant3x3(record.objectToWorld) < 0;
    }
    batch.filled = true;
    return true;
}

// Draws parts sharing a material in one call, reusing the slot's buffers as far as they still
// match. Batches that cannot be merged go to the base class, which draws part by part.
bool GLBackend::DrawBatch(std::span<const BatchPart> parts, const Material& material, Object* mainTexture) {
    const Shader* shader = material.Shader();
    if (!shader || !shader->IsSupported() || parts.empty()) return false;
    // A single part gains nothing from merging, so it skips the copying and takes no slot.
    if (parts.size() == 1) return Draw(*parts[0].mesh, material, *parts[0].objectToWorld, mainTexture);

    // What changed since these buffers were filled: nothing, only where parts stand, or the
    // parts themselves.
    BatchBuffers& batch = NextBatchBuffers();
    bool sameMeshes = batch.filled && batch.parts.size() == parts.size();
    bool moved = false;
    for (std::size_t i = 0; sameMeshes && i < parts.size(); ++i) {
        const BatchRecord& record = batch.parts[i];
        // Matrices are compared byte by byte, so 0 and -0 count as a move; that costs a refill but
        // never draws stale positions.
        if (record.meshRevision != parts[i].mesh->Revision()) sameMeshes = false;
        else if (!moved && std::memcmp(&record.objectToWorld, parts[i].objectToWorld, sizeof(Matrix4x4)) != 0) moved = true;
    }

    bool filled = true;
    if (!sameMeshes) {
        // Every part must have the streams of the first, in the same format; anything else
        // is drawn part by part.
        GLStreamLayout layouts[kMeshStreamCount];
        for (int stream = 0; stream < kMeshStreamCount; ++stream) layouts[stream] = GLStreamLayout::Of(*parts[0].mesh, stream);
        // Without positions in the first mesh there is no layout to merge by.
        if (!layouts[0].data) return RenderBackend::DrawBatch(parts, material, mainTexture);
        const unsigned streams = StreamBits(*parts[0].mesh);
        std::size_t indexCount = 0;
        for (const BatchPart& part : parts) {
            if (StreamBits(*part.mesh) != streams) return RenderBackend::DrawBatch(parts, material, mainTexture);
            indexCount += part.mesh->Triangles().size();
        }
        // Nothing to draw; the slot's buffers and records stay as they were.
        if (indexCount == 0) return false;
        filled = FillBatch(batch, parts, layouts, false);
    } else if (moved) {
        filled = FillBatch(batch, parts, nullptr, true);
    }
    if (!filled) {
        // The device would not take the data; the parts go one by one.
        batch.filled = false;
        // FillBatch can return with its vertex array and a buffer still bound, and the draws that
        // follow must not inherit them.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return RenderBackend::DrawBatch(parts, material, mainTexture);
    }

    // Positions are already in world space and mirrored parts already rewound, hence the identity
    // matrix and the unmirrored front face.
    if (!Prepare(material, mainTexture, false, Matrix4x4::Identity())) {
        glBindVertexArray(0);
        return false;
    }
    glBindVertexArray(batch.vao);
    SetMissingStreams(batch.enabled);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), batch.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    return true;
}

bool GLBackend::ReadPixels(int x, int y, int width, int height, Color32* out) {
    // The block may touch the edge but not pass it: on a target 256 wide, x = 200 allows a width
    // of 56, not 57. `out` must have room for width * height pixels, which arrive bottom row
    // first.
    if (!out || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _targetWidth || y + height > _targetHeight) {
        Debug::LogError("ReadPixels: the block lies outside the render target");
        return false;
    }
    // An anti-aliased target is read from its resolved image.
    RenderTexture* target = _target.Get();
    GLTarget* entry = target ? &_resources.Target(*target) : nullptr;
    if (entry && entry->resolved) {
        _resources.Resolve(*entry);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, entry->resolved);
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // Puts reading back on the target's own framebuffer, so reads and draws use the same one
    // again.
    if (entry && entry->resolved) glBindFramebuffer(GL_READ_FRAMEBUFFER, entry->framebuffer);
    return true;
}

// Copies colour only, at the same scale. Null for either side stands for the default framebuffer.
void GLBackend::CopyPixels(RenderTexture* from, int fromX, int fromY, RenderTexture* to, int toX, int toY, int width, int height) {
    GLuint read = _context->DefaultFramebuffer(), draw = _context->DefaultFramebuffer();
    int fromWidth = Width(), fromHeight = Height(), toWidth = Width(), toHeight = Height();
    if (from) {
        GLTarget& entry = _resources.Target(*from);
        // Brings the single-sample image up to date before it is read, as the samples may hold
        // newer drawing.
        _resources.Resolve(entry);
        read = entry.ReadFramebuffer();
        fromWidth = entry.width, fromHeight = entry.height;
    }
    if (to) {
        GLTarget& entry = _resources.Target(*to);
        if (entry.resolved) {
            Debug::LogError("CopyPixels: cannot copy into the anti-aliased render texture \"" + to->Name() + "\"", to);
            return;
        }
        draw = entry.framebuffer;
        toWidth = entry.width, toHeight = entry.height;
    }
    // Cut the block to what lies inside both targets.
    auto cut = [](int& a, int& b, int& size) {
        // Moves both starts by the same amount, so the pixels still correspond: starts -3 and 2
        // with size 10 become 0 and 5 with size 7.
        const int shift = std::max({0, -a, -b});
        a += shift, b += shift, size -= shift;
    };
    cut(fromX, toX, width);
    cut(fromY, toY, height);
    // The upper edges are cut after the lower ones, since the room left depends on the shifted
    // starts: 20 pixels from x = 90 of a target 100 wide become 10.
    width = std::min({width, fromWidth - fromX, toWidth - toX});
    height = std::min({height, fromHeight - fromY, toHeight - toY});
    if (width > 0 && height > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
        glBlitFramebuffer(fromX, fromY, fromX + width, fromY + height, toX, toY, toX + width, toY + height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Back to the target drawn into before (Target() may have bound others on the way).
    RenderTexture* current = _target.Get();
    // Binding GL_FRAMEBUFFER sets both the read and the draw side, undoing the two separate
    // bindings above.
    glBindFramebuffer(GL_FRAMEBUFFER, current ? _resources.Target(*current).framebuffer : _context->DefaultFramebuffer());
}

void GLBackend::ReleaseTarget(RenderTexture& texture) {
    // A texture may be released outside a frame, when another context could be current.
    _context->MakeCurrent();
    // The default framebuffer takes over before the device objects go, so that drawing and the
    // size checks in ReadPixels do not refer to a released target.
    if (_target.Get() == &texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, _context->DefaultFramebuffer());
        _target.Reset(nullptr);
        _targetWidth = Width();
        _targetHeight = Height();
    }
    _resources.ReleaseTarget(texture);
}

void GLBackend::CollectGarbage() {
    // Device copies of dead assets may wait a few frames; walking every cache each frame
    // costs more than it saves.
    if (++_garbageFrames < 16) return;
    _garbageFrames = 0;
    _programs.CollectGarbage();
    _resources.CollectGarbage();
    // A collected program may have been the bound one.
    _boundProgram = nullptr;
    // The bound material is known only by its address, which a new material could take over once
    // the old one is gone.
    _boundMaterial = nullptr;
    // GL keeps a deleted program alive while it is in use, so letting go of it here lets the
    // driver free it.
    glUseProgram(0);
}

} // namespace Engine
