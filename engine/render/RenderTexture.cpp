/*
 * Keeps the description of a drawing target (size, depth, format, samples, created flag) and,
 * through ServiceState, the temporary pool, the active target and the screen followers. Create
 * only raises the flag; Release lowers it, raises the generation and has the graphics backend free
 * the target. The setters refuse while the flag is up, so a change needs Release first. A new
 * screen size travels from Screen's event through OnScreenSizeChanged to TakeScreenSize, which
 * runs release, resize and create itself. Temporaries are lent by GetTemporary, handed back by
 * ReleaseTemporary and destroyed by CollectTemporaries once idle long enough.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {

// One pooled texture: free or lent out, and when it was last handed back.
struct PoolEntry {
    Ref<RenderTexture> texture;
    bool inUse = false;
    // Read only while inUse is false; ReleaseTemporary writes it whenever it clears that flag, so
    // the 0 of a new entry is never compared.
    int releasedFrame = 0;
};

// The current runtime's pool of temporary textures.
struct TemporaryPool {
    std::vector<PoolEntry> entries;
};

// The texture the current runtime draws into; null for the screen.
struct ActiveTargetSlot {
    Ref<RenderTexture> active;
};

TemporaryPool& Pool() { return ServiceState<TemporaryPool>(); }

Ref<RenderTexture>& ActiveTarget() { return ServiceState<ActiveTargetSlot>().active; }

// The textures that follow the screen; the first one subscribes the list to the screen's
// size changes for the runtime's life.
struct ScreenFollowers {
    std::vector<Ref<RenderTexture>> textures;
    // Stays true once set: a second subscription would run the handler twice for each size change.
    bool subscribed = false;
};

int CurrentFrame() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->TimeData().frameCount : 0;
}

// Rounds up to a depth the class supports: 1 gives 16, 17 gives 24, 25 gives 32, and zero or less
// gives no depth buffer.
int ValidDepth(int depth) {
    if (depth <= 0) return 0;
    if (depth <= 16) return 16;
    if (depth <= 24) return 24;
    return 32;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Object("RenderTexture"), _width(std::max(1, width)), _height(std::max(1, height)), _depth(ValidDepth(depth)), _format(format) {}

RenderTexture* RenderTexture::CreateAsset(int width, int height, int depth, RenderTextureFormat format) {
    return Engine::CreateAsset<RenderTexture>(width, height, depth, format);
}

void RenderTexture::SetWidth(int width) {
    if (_created) {
        Debug::LogError("Setting width of already created render texture is not supported!", this);
        return;
    }
    _width = std::max(1, width);
}

void RenderTexture::SetHeight(int height) {
    if (_created) {
        Debug::LogError("Setting height of already created render texture is not supported!", this);
        return;
    }
    _height = std::max(1, height);
}

void RenderTexture::SetDepth(int depth) {
    if (_created) {
        Debug::LogError("Setting depth of already created render texture is not supported!", this);
        return;
    }
    _depth = ValidDepth(depth);
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (_created) {
        Debug::LogError("Setting anti-aliasing of already created render texture is not supported!", this);
        return;
    }
    // Rounds down: 6 gives 4, 3 gives 2, and 0 or a negative count gives 1.
    _antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

bool RenderTexture::Create() {
    _created = true;
    return true;
}

void RenderTexture::Release() {
    _created = false;
    ++_generation;
    Graphics::Backend().ReleaseTarget(*this);
}

void RenderTexture::SetFollowsScreen(bool follows) {
    // Keeps at most one list entry per texture, since entries are added and removed only when the
    // flag really changes.
    if (follows == _followsScreen) return;
    _followsScreen = follows;
    // The screen's state is made before the list, so the list never outlives it.
    const int width = Screen::Width(), height = Screen::Height();
    ScreenFollowers& followers = ServiceState<ScreenFollowers>();
    auto& textures = followers.textures;
    if (!follows) {
        textures.erase(std::remove_if(textures.begin(), textures.end(),
                                      [this](const Ref<RenderTexture>& t) { return t.Get() == this || !t.Get(); }),
                       textures.end());
        return;
    }
    if (!followers.subscribed) {
        followers.subscribed = true;
        Screen::SizeChanged() += Event<int, int>::DelegateType(&OnScreenSizeChanged);
    }
    textures.emplace_back(this);
    TakeScreenSize(width, height);
}

void RenderTexture::TakeScreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == _width && height == _height) return;
    // Remembered first because Release clears _created. The old size is still in place while the
    // backend frees the target.
    const bool created = _created;
    if (created) Release();
    _width = width;
    _height = height;
    if (created) Create();
}

void RenderTexture::OnScreenSizeChanged(int width, int height) {
    auto& textures = ServiceState<ScreenFollowers>().textures;
    // Dead references go first, so the loop below can call through Get() without a null test.
    textures.erase(std::remove_if(textures.begin(), textures.end(), [](const Ref<RenderTexture>& t) { return !t.Get(); }),
                   textures.end());
    for (const Ref<RenderTexture>& texture : textures) texture.Get()->TakeScreenSize(width, height);
}

RenderTexture* RenderTexture::Active() { return ActiveTarget().Get(); }

void RenderTexture::SetActive(RenderTexture* texture) { ActiveTarget().Reset(texture); }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    // The request is normalised as the constructor does it, otherwise a stored texture could fail
    // to match: depth 20 is kept as 24, so a search for 20 would make a new texture each time.
    width = std::max(1, width);
    height = std::max(1, height);
    depth = ValidDepth(depth);
    for (PoolEntry& entry : Pool().entries) {
        RenderTexture* texture = entry.texture.Get();
        if (!texture || entry.inUse) continue;
        if (texture->_width == width && texture->_height == height && texture->_depth == depth && texture->_format == format) {
            entry.inUse = true;
            return texture;
        }
    }
    RenderTexture* texture = CreateAsset(width, height, depth, format);
    texture->SetName("TempBuffer");
    texture->Create();
    Pool().entries.push_back({Ref<RenderTexture>(texture), true, 0});
    return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    for (PoolEntry& entry : Pool().entries)
        if (entry.texture.Get() == texture) {
            entry.inUse = false;
            entry.releasedFrame = CurrentFrame();
            return;
        }
    Debug::LogWarning("RenderTexture.ReleaseTemporary: \"" + texture->Name() + "\" was not made by GetTemporary", texture);
}

void RenderTexture::CollectTemporaries(int frames) {
    auto& entries = Pool().entries;
    const int now = CurrentFrame();
    for (PoolEntry& entry : entries) {
        RenderTexture* texture = entry.texture.Get();
        // The comparison is strict: with frames at 15, a texture released at frame 100 survives
        // frame 115 and is destroyed at 116.
        if (texture && !entry.inUse && now - entry.releasedFrame > frames) {
            Object::Destroy(texture);
            // Clearing the reference makes the sweep below drop this entry; that sweep also drops
            // entries whose texture was destroyed elsewhere.
            entry.texture.Reset();
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const PoolEntry& e) { return !e.texture.Get(); }),
                  entries.end());
}

} // namespace Engine
