/*
 * Creates the caller's square texture on first use and reinitialises the same object later, so the
 * pointer stays valid and the pixels are kept only when the size already matches.
 */
#include "artworks/textures/TexHelper.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"

bool TexHelper::PrepareTmpTexture(Engine::Texture2D*& texture, int size) {
    if (texture) {
        if (texture->Width() == size && texture->Height() == size) return true;
        return texture->Reinitialize(size, size, Engine::TextureFormat::RGBA32, false);
    }
    try {
        // A refusal arrives as an exception before the assignment, so the caller's pointer stays
        // null.
        texture = Engine::CreateAsset<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    } catch (const std::exception& refused) {
        Engine::Debug::LogError(refused.what());
        return false;
    }
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    return true;
}
