// The key of a JSON object entry: a short text kept in the document's arena when the text
// reader made the object, on the heap otherwise. It reads as a string view, converts to
// std::string, and compares with any text.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

#include "storage/json/JsonArena.h"

namespace Cairn::Json {

// One entry key; the text is terminated, so c_str() needs no copy.
class JsonKey {
public:
    JsonKey() noexcept = default;
    // A key holding its own copy of `text`.
    explicit JsonKey(std::string_view text);
    // A key whose text is copied into `arena`, which must outlive the key: the text
    // reader's, for the entries of an object it places in that arena.
    JsonKey(std::string_view text, JsonArena* arena) : _size(CheckedSize(text)) {
        if (text.empty()) return;
        char* chars = arena->AllocateText(text.size() + 1);
        std::memcpy(chars, text.data(), text.size());
        chars[text.size()] = '\0';
        _chars = chars;
    }
    // A copy always holds its own text (it may outlive the source's arena).
    JsonKey(const JsonKey& other) : JsonKey(other.View()) {}
    JsonKey(JsonKey&& other) noexcept : _chars(other._chars), _size(other._size), _owned(other._owned) {
        other._chars = "";
        other._size = 0;
        other._owned = false;
    }
    JsonKey& operator=(const JsonKey& other);
    JsonKey& operator=(JsonKey&& other) noexcept;
    ~JsonKey() { Free(); }

    std::string_view View() const noexcept { return {_chars, _size}; }
    operator std::string_view() const noexcept { return View(); }
    // For code that takes the key as a std::string.
    operator std::string() const { return std::string(_chars, _size); }

    const char* data() const noexcept { return _chars; }
    const char* c_str() const noexcept { return _chars; }
    std::size_t size() const noexcept { return _size; }
    std::size_t length() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }
    char operator[](std::size_t index) const noexcept { return _chars[index]; }

    friend bool operator==(const JsonKey& a, const JsonKey& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const JsonKey& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const JsonKey& a, const std::string& b) noexcept { return a.View() == b; }
    friend bool operator==(const JsonKey& a, const char* b) noexcept { return a.View() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const JsonKey& a, const JsonKey& b) noexcept {
        return a.View().compare(b.View()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, std::string_view b) noexcept {
        return a.View().compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const std::string& b) noexcept {
        return a.View().compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const JsonKey& a, const char* b) noexcept {
        return a.View().compare(b) <=> 0;
    }
    friend std::string operator+(const std::string& a, const JsonKey& b) { return a + std::string(b.View()); }
    friend std::string operator+(const JsonKey& a, const std::string& b) { return std::string(a.View()) + b; }
    friend std::string operator+(const char* a, const JsonKey& b) { return a + std::string(b.View()); }
    friend std::string operator+(const JsonKey& a, const char* b) { return std::string(a.View()) + b; }
    friend std::ostream& operator<<(std::ostream& out, const JsonKey& key);

private:
    static std::uint32_t CheckedSize(std::string_view text) {
        if (text.size() >= UINT32_MAX) TooLong();
        return static_cast<std::uint32_t>(text.size());
    }
    [[noreturn]] static void TooLong();
    void Free() noexcept {
        if (_owned) delete[] _chars;
    }

    const char* _chars = "";
    std::uint32_t _size = 0;
    // The text is this key's own, on the heap.
    bool _owned = false;
};

} // namespace Cairn::Json
