/*
 * Keeps a load callback and a fail callback and forwards answers to them, while the loading calls
 * are stubs that return empty values. Init stores the pair in one shared record and Deinit empties
 * it; the static answer functions read that record because they have no loader object. An answer
 * that comes before Init or after Deinit is dropped.
 */
#include "artworks/textures/QKTextureManager.h"

#include <utility>

#include "engine/runtime/ServiceState.h"

namespace {

struct TextureLoaderState {
    ITextureLoader::Callback callbackTextureLoad;
    ITextureLoader::Callback callbackTextureFail;
};

// With one record per runtime, an Init through any loader object replaces the callbacks stored by
// another.
TextureLoaderState& State() { return Engine::ServiceState<TextureLoaderState>(); }

} // namespace

void QKTextureManager::RuntimeInitialize() {}

void QKTextureManager::QKTextureLoader::Init(Callback callbackLoad, Callback callbackFail) {
    TextureLoaderState& state = State();
    state.callbackTextureLoad = std::move(callbackLoad);
    state.callbackTextureFail = std::move(callbackFail);
}

ITextureLoader::TextureInfo QKTextureManager::QKTextureLoader::GetInfo(const std::string&) { return {}; }

std::intptr_t QKTextureManager::QKTextureLoader::LoadTexture(const std::string&, bool) { return 0; }

std::intptr_t QKTextureManager::QKTextureLoader::LoadTextureAsync(const std::string&, bool) { return 0; }

void QKTextureManager::QKTextureLoader::ReleaseTexture(std::intptr_t) {}

void QKTextureManager::QKTextureLoader::Deinit() {
    TextureLoaderState& state = State();
    state.callbackTextureLoad = {};
    state.callbackTextureFail = {};
}

void QKTextureManager::QKTextureLoader::OnTextureLoad(std::intptr_t textureID, std::intptr_t newTexturePointer) {
    // A copy: the callback may clear the stored one.
    if (ITextureLoader::Callback callback = State().callbackTextureLoad) callback(textureID, newTexturePointer);
}

void QKTextureManager::QKTextureLoader::OnTextureFail(std::intptr_t textureID, std::intptr_t newTexturePointer) {
    // Copied for the same reason as in OnTextureLoad: a Deinit made from inside the callback would
    // otherwise destroy the function while it runs.
    if (ITextureLoader::Callback callback = State().callbackTextureFail) callback(textureID, newTexturePointer);
}
