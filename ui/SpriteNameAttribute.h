// An editor mark on a string field: it holds the name of a picture from the collection of
// another field of the same component (named here), so that the scene editor can offer a
// picker. It does nothing at run time.
#pragma once

#include <string>
#include <utility>

// The mark; TargetSprite names the sprite field whose collection the picker shows.
class SpriteNameAttribute {
public:
    explicit SpriteNameAttribute(std::string targetSprite) : _targetSprite(std::move(targetSprite)) {}
    const std::string& TargetSprite() const { return _targetSprite; }

private:
    std::string _targetSprite;
};
