// Render textures: an image cameras and blits draw into, with an optional depth buffer
// (16 bits, 24 bits with 8 of stencil, or 32 bits), optionally anti-aliased, and a pool of
// temporary ones. The GPU side makes its objects on first use, frees them on Release and
// remakes them on the next use. A texture may follow the screen: it then takes the screen's
// size whenever that changes (a window resized), its contents lost.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// Formats a render texture can have: colour, or depth only (sampling it reads the depth,
// 0 near to 1 far, in red).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1 };

// An off-screen drawing target; an asset object.
class RenderTexture : public Object {
public:
    // depth: 0 (no depth buffer), 16, 24 or 32 bits. Sizes below 1 become 1.
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // A render texture owned by the current runtime (throws std::logic_error without one).
    static RenderTexture* CreateAsset(int width, int height, int depth = 24,
                                      RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Changing the size or depth of a created texture is refused with an error, as in the
    // original engine; release it first.
    void SetWidth(int width);
    void SetHeight(int height);
    int Depth() const { return _depth; }
    void SetDepth(int depth);
    RenderTextureFormat Format() const { return _format; }
    int AntiAliasing() const { return _antiAliasing; }
    // Samples per pixel: 1, 2, 4 or 8 (others round down to one of these). Above 1 the GPU
    // side draws multisampled and resolves before the texture is sampled or read; a device
    // with fewer samples uses its most. Refused with an error once created, like the size.
    void SetAntiAliasing(int samples);

    // A texture that follows the screen has the screen's width and height now and after
    // every change of the screen's size: its GPU side is then freed and, when it had been
    // created, made again at the new size (the contents are lost). Cameras drawing into it
    // and touches hit-tested through them see the new size at once.
    bool FollowsScreen() const { return _followsScreen; }
    void SetFollowsScreen(bool follows);

    // Makes the GPU side exist now (otherwise it is made on first use). Answers true.
    bool Create();
    // Frees the GPU side now (its contents are lost); the next use makes it anew.
    void Release();
    bool IsCreated() const { return _created; }
    // Grows on every Release, so the GPU side knows to remake its objects.
    std::uint32_t Generation() const { return _generation; }

    // The target that ReadPixels reads from; null means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    // A pooled texture of that size and depth, made when none is free. Hand it back with
    // ReleaseTemporary; the pool frees textures that stayed unused for a few frames.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(RenderTexture* texture);
    // Frees pooled textures unused for more than `frames` frames; the frame step calls it.
    static void CollectTemporaries(int frames = 15);

private:
    // Takes a new size, remaking the GPU side of a created texture.
    void TakeScreenSize(int width, int height);
    static void OnScreenSizeChanged(int width, int height);

    int _width, _height, _depth;
    RenderTextureFormat _format;
    int _antiAliasing = 1;
    bool _created = false;
    bool _followsScreen = false;
    std::uint32_t _generation = 0;
};

} // namespace Engine
