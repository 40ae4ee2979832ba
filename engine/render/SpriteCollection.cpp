/*
 * Builds named sprites from one atlas picture and its JSON index. Load finds both files on disk
 * and passes their bytes to LoadFromMemory, which lets Read fill a new collection and then hands
 * it to the runtime. Read decodes the picture before any frame, because frame checks and the
 * vertical flip need its size. A bad index or picture ends the load with null, while a bad frame
 * costs only that frame.
 */
#include "engine/render/SpriteCollection.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetLocator.h"

namespace Engine {

namespace {

// False means the file could not be opened; an empty file succeeds with an empty `out`, and the
// parser or decoder then has to reject it.
bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    out.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}

// A path that names an existing file wins over the resource folders. Otherwise "ui/icons" is tried
// as ui/icons.json under each folder in turn, and the first hit is used; an empty result means not
// found.
std::filesystem::path FindIndex(const std::string& path) {
    std::filesystem::path direct(path);
    if (std::filesystem::is_regular_file(direct)) return direct;
    for (const std::string& root : AssetLocator::Folders("Resources")) {
        // An empty root would make the candidate relative to the working directory.
        if (root.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(root) / (path + ".json");
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

// A missing key and a value of the wrong type both give the fallback, so callers choose one that
// suits either case.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

} // namespace

SpriteCollection::SpriteCollection(std::string name) : Object(std::move(name)) {}

// Defined here, where Sprite and Texture2D are complete types, as the unique_ptr members need to
// delete them; the header only declares both.
SpriteCollection::~SpriteCollection() = default;

SpriteCollection* SpriteCollection::Load(const std::string& path) {
    std::filesystem::path index = FindIndex(path);
    std::vector<std::uint8_t> text;
    if (index.empty() || !ReadBytes(index, text)) {
        Debug::LogError("Sprite collection not found: \"" + path + "\"");
        return nullptr;
    }
    // Default picture name: "icons.json" pairs with "icons.png" unless the index names another.
    std::string pictureName = index.stem().string() + ".png";
    try {
        // This first parse only looks for the picture's name; Read parses the same bytes again for
        // the frames.
        auto json = nlohmann::json::parse(text.begin(), text.end());
        if (json.is_object() && json.contains("texture") && json["texture"].is_string()) pictureName = json["texture"].get<std::string>();
    } catch (const nlohmann::json::exception&) {
        // Reported by Read below.
    }
    std::vector<std::uint8_t> picture;
    // The picture name is resolved against the index's folder, not the working directory.
    if (!ReadBytes(index.parent_path() / pictureName, picture)) {
        Debug::LogError("Sprite collection \"" + path + "\": its picture \"" + pictureName + "\" cannot be read");
        return nullptr;
    }
    return LoadFromMemory(index.stem().string(), std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), picture);
}

SpriteCollection* SpriteCollection::LoadFromMemory(const std::string& name, std::string_view index,
                                                   std::span<const std::uint8_t> picture) {
    auto collection = std::make_unique<SpriteCollection>(name);
    // On failure the unique_ptr frees the half-filled collection, so callers never see one.
    if (!collection->Read(index, picture)) return nullptr;
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("Assets need a running engine runtime");
    return runtime->Adopt(std::move(collection));
}

bool SpriteCollection::Read(std::string_view index, std::span<const std::uint8_t> picture) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(index);
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("Sprite collection \"" + Name() + "\": the index is not JSON: " + error.what());
        return false;
    }
    if (!json.is_object() || !json.contains("frames")) {
        Debug::LogError("Sprite collection \"" + Name() + "\": the index has no \"frames\"");
        return false;
    }
    // Starts at 0x0 and takes its size from the decoded picture, so Height() is read only after
    // LoadImage.
    _texture = std::make_unique<Texture2D>(0, 0);
    _texture->SetName(Name());
    if (!_texture->LoadImage(picture)) {
        Debug::LogError("Sprite collection \"" + Name() + "\": the picture cannot be decoded");
        return false;
    }
    _texture->SetWrapMode(TextureWrapMode::Clamp);
    const float pixelsPerUnit = Number(json, "pixelsPerUnit", 100.0f);
    const float pictureHeight = static_cast<float>(_texture->Height());

    auto addFrame = [&](const std::string& frameName, const nlohmann::json& entry) {
        auto warn = [&](const std::string& why) {
            Debug::LogWarning("Sprite collection \"" + Name() + "\": frame \"" + frameName + "\" skipped: " + why);
        };
        if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_object()) return warn("no \"frame\" rectangle");
        if (entry.value("rotated", false)) return warn("rotated frames are not supported");
        const nlohmann::json& frame = entry["frame"];
        // The fallbacks are chosen to fail the next test: a missing or non-numeric x or y becomes
        // -1, a missing w or h becomes 0.
        const float x = Number(frame, "x", -1), top = Number(frame, "y", -1), w = Number(frame, "w", 0), h = Number(frame, "h", 0);
        // Touching the edge is allowed: in a picture 256 wide, x 192 with w 64 passes and w 65 is
        // skipped.
        if (x < 0 || top < 0 || w <= 0 || h <= 0 || x + w > _texture->Width() || top + h > pictureHeight)
            return warn("the rectangle lies outside the picture");
        Vector2 pivot(0.5f, 0.5f);
        if (auto p = entry.find("pivot"); p != entry.end() && p->is_object()) pivot = Vector2(Number(*p, "x", 0.5f), Number(*p, "y", 0.5f));
        Vector4 border;
        if (auto b = entry.find("border"); b != entry.end() && b->is_object())
            border = Vector4(Number(*b, "left", 0), Number(*b, "bottom", 0), Number(*b, "right", 0), Number(*b, "top", 0));
        // Packers count rows from the picture's top; textures count them from the bottom.
        const Rect rect(x, pictureHeight - top - h, w, h);
        // The sprite refers to the collection's texture without owning it. Its y was flipped
        // above: top 0 and h 32 in a picture 256 high give y 224.
        auto sprite = std::make_unique<Sprite>(_texture.get(), rect, pivot, pixelsPerUnit, border);
        // The constructor named the sprite after the texture; GetSprite needs the frame name
        // instead.
        sprite->SetName(frameName);
        _sprites.push_back(std::move(sprite));
    };

    const nlohmann::json& frames = json["frames"];
    if (frames.is_object()) {
        // The JSON library's default object type iterates in key order, so these sprites are
        // sorted by name, while the list form keeps file order.
        for (auto it = frames.begin(); it != frames.end(); ++it) addFrame(it.key(), it.value());
    } else if (frames.is_array()) {
        for (const auto& entry : frames) {
            if (!entry.is_object() || !entry.contains("filename") || !entry["filename"].is_string()) {
                Debug::LogWarning("Sprite collection \"" + Name() + "\": a frame without \"filename\" skipped");
                continue;
            }
            addFrame(entry["filename"].get<std::string>(), entry);
        }
    } else {
        Debug::LogError("Sprite collection \"" + Name() + "\": \"frames\" is neither an object nor a list");
        return false;
    }
    return true;
}

// Linear search by exact name; when a list repeats a filename, both sprites are kept and the
// earlier one is returned.
Sprite* SpriteCollection::GetSprite(std::string_view name) const {
    for (const auto& sprite : _sprites)
        if (sprite->Name() == name) return sprite.get();
    return nullptr;
}

std::vector<std::string> SpriteCollection::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& sprite : _sprites) names.push_back(sprite->Name());
    return names;
}

} // namespace Engine
