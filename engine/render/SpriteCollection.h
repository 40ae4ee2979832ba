// Sprite collections: one atlas picture and a JSON index of named frames, loaded together.
// The index reads
//   { "texture": "atlas.png",          picture beside the index (default: the index's name, .png)
//     "pixelsPerUnit": 100,            optional
//     "frames": { "name": { "frame": {"x": 0, "y": 0, "w": 64, "h": 32},
//                           "pivot": {"x": 0.5, "y": 0.5},                          optional
//                           "border": {"left": 8, "bottom": 8, "right": 8, "top": 8} } } }   optional
// with frame rectangles in picture pixels counted from the picture's top, as atlas packers
// write them; "frames" may also be a list of such entries with a "filename" each.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Sprite;
class Texture2D;

// An atlas with its named sprites; an asset object that owns both.
class SpriteCollection : public Object {
public:
    explicit SpriteCollection(std::string name);
    ~SpriteCollection() override;
    SpriteCollection(const SpriteCollection&) = delete;
    SpriteCollection& operator=(const SpriteCollection&) = delete;

    // Loads an index file (a path on disk, or a resource path without extension looked up
    // as .json under the source tree's assets/Resources and the build's generated resources)
    // with its picture. Owned by the current runtime; null with an error line when the index
    // or the picture cannot be read. Frames that cannot be used are skipped with a warning.
    static SpriteCollection* Load(const std::string& path);
    // The same from bytes in memory.
    static SpriteCollection* LoadFromMemory(const std::string& name, std::string_view index,
                                            std::span<const std::uint8_t> picture);

    // The sprite of that frame name, or null.
    Sprite* GetSprite(std::string_view name) const;
    std::vector<std::string> SpriteNames() const;
    int Count() const { return static_cast<int>(_sprites.size()); }
    Texture2D* Texture() const { return _texture.get(); }

private:
    bool Read(std::string_view index, std::span<const std::uint8_t> picture);

    std::unique_ptr<Texture2D> _texture;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

} // namespace Engine
