// The OpenGL ES 3.0 device: draws meshes with compiled shader variants, keeps device copies
// of assets up to date, and tracks GL state so repeated draws with one material only send
// the object's matrices.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/GLResources.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace Engine {

// A RenderBackend over one GL context.
class GLBackend final : public RenderBackend {
public:
    explicit GLBackend(std::unique_ptr<GLContext> context, const char* name);
    ~GLBackend() override;

    const char* Name() const override { return _name; }
    bool DrawsPixels() const override { return true; }
    int Width() const override { return _context->Width(); }
    int Height() const override { return _context->Height(); }
    Window* GetWindow() override { return _context->GetWindow(); }

    void BeginFrame() override;
    void EndFrame() override;
    void SetRenderTarget(RenderTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& clearColor) override;
    void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& cameraPosition) override;
    bool Draw(const Mesh& mesh, const Material& material, const Matrix4x4& objectToWorld, Object* mainTexture) override;
    bool DrawBatch(std::span<const BatchPart> parts, const Material& material, Object* mainTexture) override;
    bool ReadPixels(int x, int y, int width, int height, Color32* out) override;
    void CopyPixels(RenderTexture* from, int fromX, int fromY, RenderTexture* to, int toX, int toY, int width, int height) override;
    void ReleaseTarget(RenderTexture& texture) override;
    void CollectGarbage() override;

    // Forgets every device object, program and bound state, as when the context was lost:
    // everything is made again from the assets on its next use. BeginFrame calls it when
    // the context reports a reset.
    void RecreateDeviceObjects();

    GLProgramCache& Programs() { return _programs; }
    GLResources& Resources() { return _resources; }

private:
    void ApplyState(const ShaderRenderState& state, bool mirrored);
    void BindMaterial(const GLProgram& program, const Material& material, Object* mainTexture);
    void SetBuiltins(const GLProgram& program, const Matrix4x4& objectToWorld);
    // Binds the material's variant, render state and values (only what changed since the
    // last draw) and the object's matrices; null when the variant cannot be drawn.
    GLProgram* Prepare(const Material& material, Object* mainTexture, bool mirrored, const Matrix4x4& objectToWorld);
    void SetMissingStreams(unsigned enabledMask);
    // The context's fixed settings, at start and after a reset.
    void InitialiseContext();

    std::unique_ptr<GLContext> _context;
    const char* _name;
    GLProgramCache _programs;
    GLResources _resources;

    Matrix4x4 _view, _projection, _viewProjection;
    Vector3 _cameraPosition;
    int _viewport[4] = {0, 0, 0, 0};
    int _targetWidth = 0, _targetHeight = 0;
    // The render texture drawn into now (null: the screen); reads null once it is destroyed.
    Ref<RenderTexture> _target;
    float _time = 0;

    // What is bound now, so a draw like the last one sends only its matrices.
    const GLProgram* _boundProgram = nullptr;
    const Material* _boundMaterial = nullptr;
    std::uint64_t _boundRevision = 0;
    Object* _boundOverride = nullptr;
    std::uint64_t _cameraStamp = 1;
    bool _stateKnown = false;
    ShaderRenderState _state;
    bool _mirrored = false;
    int _garbageFrames = 0;

    // Where one merged draw's part came from: a mesh at one revision, placed by a matrix.
    struct BatchRecord {
        std::uint64_t meshRevision = 0;
        bool flip = false;
        Matrix4x4 objectToWorld;
    };
    // The device buffers of one merged draw and what they were last filled from. A merged
    // draw of the same parts as last time draws from them as they are; one whose parts only
    // moved rewrites the positions (and the indices of parts whose mirroring changed). The
    // merged draws of a frame take these in turn.
    struct BatchBuffers {
        unsigned vao = 0;
        unsigned buffers[kMeshStreamCount] = {};
        unsigned indexBuffer = 0;
        std::size_t bytes[kMeshStreamCount] = {};
        std::size_t indexBytes = 0;
        std::vector<BatchRecord> parts;
        unsigned enabled = 0;
        std::size_t indexCount = 0;
        bool shortIndices = false;
        bool filled = false;
    };
    // The most merged draws a frame keeps buffers for; later ones share them in turn.
    static constexpr std::size_t kBatchBufferSets = 64;

    BatchBuffers& NextBatchBuffers();
    // Fills `batch` from `parts` (every part with the layouts given): all streams and the
    // indices, or with `positionsOnly` the positions and the indices of parts whose mirroring
    // changed. False when the device could not take the data.
    bool FillBatch(BatchBuffers& batch, std::span<const BatchPart> parts, const GLStreamLayout* layouts, bool positionsOnly);
    void DeleteBatchBuffers();

    std::vector<BatchBuffers> _batches;
    std::size_t _nextBatch = 0;
};

} // namespace Engine
