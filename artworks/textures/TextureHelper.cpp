/*
 * Decodes a local picture synchronously: AssetStreaming reads the bytes, a new texture decodes
 * them, and four-byte colours are then multiplied by alpha. The asynchronous form runs the same
 * load and calls back before it returns. Instance finds or creates the scene component that offers
 * these loads and remembers it in a service state. Answers in JSON take a separate path through
 * the `requests` map and never yield a texture.
 */
#include "artworks/textures/TextureHelper.h"

#include <nlohmann/json.hpp>

#include "artworks/catalogue/AssetStreaming.h"
#include "common/helpers/CustomDebug.h"
#include "engine/render/AssetCreation.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"

namespace {

struct HelperState {
    Engine::Ref<TextureHelper> inst;
};

// Colours times alpha, in place, for the four-byte formats (alpha last in RGBA32, first in
// ARGB32); other formats have no alpha to multiply by.
void PremultiplyAlpha(Engine::Texture2D& texture) {
    std::size_t alphaAt = 0;
    switch (texture.Format()) {
    case Engine::TextureFormat::RGBA32: alphaAt = 3; break;
    case Engine::TextureFormat::ARGB32: alphaAt = 0; break;
    default: return;
    }
    // The three colour bytes follow a leading alpha or precede a trailing one: offsets 1 to 3 for
    // ARGB32, 0 to 2 for RGBA32.
    const std::size_t colourAt = alphaAt == 0 ? 1 : 0;
    std::span<std::uint8_t> data = texture.GetWritableRawTextureData();
    for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
        // Integer division rounds down: RGBA 200, 100, 50, 128 becomes 100, 50, 25, 128. The
        // product is at most 65025, well within unsigned.
        const unsigned alpha = data[i + alphaAt];
        for (std::size_t c = colourAt; c < colourAt + 3; ++c) data[i + c] = static_cast<std::uint8_t>(data[i + c] * alpha / 255u);
    }
    texture.Apply();
}

} // namespace

TextureHelper* TextureHelper::Instance() {
    HelperState& state = Engine::ServiceState<HelperState>();
    if (TextureHelper* alive = state.inst.Get()) return alive;
    if (TextureHelper* registered = InstanceIfExist()) {
        state.inst = registered;
        return registered;
    }
    // After the singleton's destruction a call answers null instead of creating a new object.
    if (InternalSingleton::EngineSingleton<TextureHelper>::DestroySingletonCalled()) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Create("TextureHelper");
    Engine::Object::DontDestroyOnLoad(object);
    state.inst = object->AddComponent<TextureHelper>();
    return state.inst.Get();
}

TextureHelper::Format TextureHelper::TextureFormatToInternal(Engine::TextureFormat format) {
    switch (format) {
    case Engine::TextureFormat::RGB565: return Format::Format_RGB16;
    case Engine::TextureFormat::Alpha8: return Format::Format_A8;
    default: return Format::Format_RGBA32;
    }
}

Engine::Texture2D* TextureHelper::LoadImageToTexture(const std::string& imagePath, bool doMipMaps,
                                                     Engine::TextureFormat curFormat) {
    AssetStreaming file(imagePath);
    const Engine::FileRequest* read = file.StreamingAssetPath().empty() ? nullptr : file.GetWWW();
    std::string error;
    if (!read) {
        error = "the path is not a readable local file";
    } else if (!read->Error().empty()) {
        error = read->Error();
    }
    Engine::Texture2D* texture = nullptr;
    if (error.empty()) {
        texture = Engine::CreateAsset<Engine::Texture2D>(16, 16, curFormat, doMipMaps);
        if (!texture->LoadImage(read->Bytes())) {
            error = "the picture cannot be decoded";
            Engine::Object::DestroyImmediate(texture);
            texture = nullptr;
        }
    }
    // Unloaded on success and failure alike, but only after decoding, because `read` comes from
    // `file`; the error text was copied beforehand.
    file.Unload();
    if (!error.empty()) {
        CustomDebug::LogError("File <" + imagePath + "> load error :: " + error);
        return nullptr;
    }
    // Tests the requested format, while PremultiplyAlpha tests the decoded one: a picture asked
    // for as RGB565 keeps its colours even if it decodes to RGBA32.
    if (curFormat == Engine::TextureFormat::RGBA32 || curFormat == Engine::TextureFormat::ARGB32) PremultiplyAlpha(*texture);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    return texture;
}

std::string TextureHelper::LoadImageToTextureAsync(const std::string& imagePath, const Callback& callback, bool doMipMaps,
                                                   Engine::TextureFormat curFormat) {
    Engine::Texture2D* texture = LoadImageToTexture(imagePath, doMipMaps, curFormat);
    if (callback) callback(texture);
    return {};
}

void TextureHelper::UnloadTexture(Engine::Texture2D* texture) {
    if (texture) Engine::Object::Destroy(texture);
}

void TextureHelper::Native_AsyncLoadCallback(const std::string& JSON_loadResult) {
    // With exceptions turned off, unparsable text yields a discarded value, which is no object and
    // so joins the malformed case below. A missing key takes its default, while a value of the
    // wrong type throws.
    const nlohmann::json message = nlohmann::json::parse(JSON_loadResult, nullptr, false);
    AsyncResult result;
    try {
        if (!message.is_object()) throw std::invalid_argument("not an object");
        result.texturePtr = message.value("texturePtr", std::int64_t{0});
        result.width = message.value("width", 0);
        result.height = message.value("height", 0);
        result.loadKey = message.value("loadKey", std::string());
    } catch (const std::exception&) {
        Engine::Debug::LogWarning("TextureHelper: ignoring a malformed load answer");
        return;
    }
    if (result.texturePtr == 0) return;
    const auto it = requests.find(result.loadKey);
    if (it == requests.end()) return;
    // The pointer names memory of the native loader that this platform has no safe way to
    // check: the request is answered without a texture.
    const Callback callback = it->second.callback;
    // `callback` is a copy, so a callback that cancels its own request does not destroy the
    // delegate being run.
    if (callback) callback(nullptr);
}
