/*
 * Hands out two fonts from a cache held in the runtime's service state, each with its own slot.
 */
#include "ui/Fonts.h"

#include "engine/runtime/ServiceState.h"

namespace {

// The cache, once per runtime.
struct FontCache {
    Engine::Ref<Engine::Font> _PtSans_reg;
    Engine::Ref<Engine::Font> _PtSans_bold;
};

Engine::Font* Cached(Engine::Ref<Engine::Font>& slot, const char* path) {
    // A failed load leaves the slot empty, so the next call tries again; a filled slot is returned
    // without loading.
    if (!slot) slot = Engine::Font::Load(path);
    return slot.Get();
}

} // namespace

Engine::Font* Fonts::PtSans_reg() { return Cached(Engine::ServiceState<FontCache>()._PtSans_reg, PT_SANS_REGULAR); }

Engine::Font* Fonts::PtSans_bold() { return Cached(Engine::ServiceState<FontCache>()._PtSans_bold, PT_SANS_BOLD); }
