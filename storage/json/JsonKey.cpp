/*
 * Gives keys their heap-owned text and moves it between them; `_owned` records which texts Free
 * must delete, so arena text is left alone.
 */
#include "storage/json/JsonKey.h"

#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace Cairn::Json {

void JsonKey::TooLong() { throw std::length_error("JSON key is too long."); }

JsonKey::JsonKey(std::string_view text) : _size(CheckedSize(text)) {
    // The member defaults already form a valid empty key with nothing to free.
    if (text.empty()) return;
    auto chars = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    std::memcpy(chars.get(), text.data(), text.size());
    chars[text.size()] = '\0';
    _chars = chars.release();
    _owned = true;
}

JsonKey& JsonKey::operator=(const JsonKey& other) {
    // The copy is complete before the old text goes, so a failed allocation leaves this key
    // unchanged.
    if (this != &other) *this = JsonKey(other.View());
    return *this;
}

JsonKey& JsonKey::operator=(JsonKey&& other) noexcept {
    if (this != &other) {
        Free();
        _chars = other._chars;
        _size = other._size;
        _owned = other._owned;
        other._chars = "";
        other._size = 0;
        other._owned = false;
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const JsonKey& key) { return out << key.View(); }

} // namespace Cairn::Json
