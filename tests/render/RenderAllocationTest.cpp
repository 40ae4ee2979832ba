// A warmed-up frame allocates nothing: the draw lists, device caches, canvases, sprites,
// lines, trails and font requests all reuse what they made on earlier frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/RectTransform.h"

namespace {
// Counting is off outside the measured frames, so scene building and the test runner do not add to
// the total. Both values are atomic because operator new can be called from several threads at
// once.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// The common path of the allocation operators below; it returns null on failure and leaves the
// choice of throwing to the caller. std::aligned_alloc is given a size rounded up to a multiple of
// the alignment: 40 bytes aligned to 32 become (40 + 31) / 32 * 32 = 64. Alignments that malloc
// already meets, and the default 0, go to malloc.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    // Relaxed order is enough, since the number guards no other data.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would take for a failure, while operator
    // new must return a non-null pointer for size 0 as well.
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                    : std::malloc(size);
    return p;
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
} // namespace

// Counting replacements of the global allocation functions (this test binary only); every
// form goes through malloc and free so the sanitizers see matching pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms are noexcept and report failure by returning null, so they call Allocate
// directly.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Types aligned more strictly than usual arrive through these forms. Without them such allocations
// would go uncounted.
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(size, static_cast<std::size_t>(a)); }
// std::free accepts memory from both malloc and std::aligned_alloc, so the delete forms need
// neither the size nor the alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace RenderTest {
namespace {

// Builds one of everything the frame draws.
class RenderAllocation : public RenderFixture {
protected:
    void BuildScene() {
        Camera* camera = MakeCamera(Color::Black());
        Material* shared = Material::Create("Unlit/VertexColor");
        // One material over 20 squares at different depths gives the draw lists something to sort
        // and merge.
        for (int i = 0; i < 20; ++i) MakeRenderer(SquareMesh(0.1f, kRed), shared, Vector3(i * 0.05f - 0.5f, 0, i * 0.1f));
        MakeQuad(Color32(0, 0, 255, 128), Vector3(0, 0, 1), 0.5f, "Sprites/Default");

        // The fixture owns the texture because the sprite is given a bare pointer to it, and the
        // frames are drawn after this method has returned.
        texture = std::make_unique<Texture2D>(8, 8);
        auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(texture.get(), Rect(0, 0, 8, 8)));

        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetSharedMaterial(Material::Create("Sprites/Default"));
        line->SetPositions({{-1, -0.5f, 0}, {0, -0.4f, 0}, {1, -0.5f, 0}});
        trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
        trail->SetSharedMaterial(line->SharedMaterial());
        // Half a second of points: the trail reaches its longest within the warm-up.
        trail->SetTime(0.5f);

        GameObject* canvasObject = GameObject::CreateUI("Canvas");
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        GameObject* imageObject = GameObject::CreateUI("Bar");
        imageObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        image = imageObject->AddComponent<Image>();
        image->SetType(ImageType::Filled);
        image->SetFillMethod(FillMethod::Horizontal);

        font = Font::Load("Fonts/PT_Sans-Regular");
    }

    // What the game does each frame: move things, fade, ask for glyphs, then draw.
    void Frame(int i) {
        trail->GetTransform()->SetPosition(Vector3(0.01f * (i % 50), 0, 0));
        image->SetColor(Color(1, 1, 1, 0.5f + 0.01f * (i % 10)));
        // The same text at the same size is asked for in each frame, so after the first request
        // the glyphs are repeats. A font that did not load is skipped and the rest of the scene is
        // still measured.
        if (font) font->RequestCharactersInTexture("Velmora 123", 24);
        // Only the render step runs, so the clock the trail ages by is moved by hand.
        harness->GetRuntime().TimeData().time += 1.0 / 60.0;
        Graphics::RenderFrame();
    }

    // The frame number runs on from the warm-up into the measured frames, so the movement has no
    // break where counting starts. With 60 warm-up frames of 1/60 s, one second passes, twice the
    // trail's 0.5 s, and the trail's jump back to x = 0 at frame 50 has already happened.
    long CountFrames(int warmup, int measured) {
        for (int i = 0; i < warmup; ++i) Frame(i);
        // The total is cleared before counting is switched on and read after it is switched off,
        // so nothing but the measured frames is in it.
        g_allocations = 0;
        g_counting = true;
        for (int i = warmup; i < warmup + measured; ++i) Frame(i);
        g_counting = false;
        return g_allocations.load();
    }

    std::unique_ptr<Texture2D> texture;
    TrailRenderer* trail = nullptr;
    Image* image = nullptr;
    Font* font = nullptr;
};

TEST_F(RenderAllocation, NullDevice_WarmedUpFramesAllocateNothing) {
    BuildScene();
    // A full step goes first, because the frames counted afterwards run nothing but the render
    // step.
    harness->Step();
    EXPECT_EQ(CountFrames(60, 30), 0);
}

TEST_F(RenderAllocation, OffscreenDevice_WarmedUpFramesAllocateNothing) {
    auto backend = RenderBackend::CreateOffscreen(64, 64);
    ASSERT_NE(backend, nullptr);
    // The device is set before the scene is built, so the scene is made and warmed up on the
    // device being measured.
    Graphics::SetBackend(std::move(backend));
    BuildScene();
    harness->Step();
    EXPECT_EQ(CountFrames(60, 30), 0);
    // Zero allocations would mean little if nothing were drawn. The 20 squares alone do not pass
    // this; something else in the scene has to draw too.
    EXPECT_GT(Graphics::Stats().drawn, 20);
}

} // namespace
} // namespace RenderTest
