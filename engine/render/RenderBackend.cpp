/*
 * Makes the three devices and holds the fallback for merged draws; both OpenGL factories make
 * their context or window first and hand ownership of it to the backend.
 */
#include "engine/render/RenderBackend.h"

#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Window.h"
#include "engine/render/GLBackend.h"
#include "engine/render/NullBackend.h"

namespace Engine {

bool RenderBackend::DrawBatch(std::span<const BatchPart> parts, const Material& material, Object* mainTexture) {
    bool drawn = false;
    // Draw stands left of || so that every part is drawn; the other way round, the first success
    // would skip all later ones. An empty span answers false.
    for (const BatchPart& part : parts) drawn = Draw(*part.mesh, material, *part.objectToWorld, mainTexture) || drawn;
    return drawn;
}

std::unique_ptr<RenderBackend> RenderBackend::CreateNull() { return std::make_unique<NullBackend>(); }

std::unique_ptr<RenderBackend> RenderBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(width, height);
    if (!context) return nullptr;
    return std::make_unique<GLBackend>(std::move(context), "offscreen");
}

std::unique_ptr<RenderBackend> RenderBackend::CreateWindowed(const WindowOptions& options) {
    std::unique_ptr<Window> window = Window::Create(options);
    if (!window) return nullptr;
    return std::make_unique<GLBackend>(std::move(window), "windowed");
}

} // namespace Engine
