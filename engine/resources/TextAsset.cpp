/*
 * Holds a file's bytes once and hands out views into them, so neither accessor copies.
 */
#include "engine/resources/TextAsset.h"

namespace Engine {

TextAsset::TextAsset(std::string contents, std::string name) : Object(std::move(name)), _contents(std::move(contents)) {}

std::string_view TextAsset::Text() const {
    std::string_view text = _contents;
    // Only the view is shortened: Bytes still includes the mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::span<const std::uint8_t> TextAsset::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(_contents.data()), _contents.size()};
}

} // namespace Engine
