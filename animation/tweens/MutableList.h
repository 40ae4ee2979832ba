// A growable list with one walk cursor that survives changes made during the walk: items
// removed before the cursor shift it back, items appended are reached by the same walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tween {

namespace detail {

// Item storage that holds its first N items in place and moves them all to the heap when
// more are added; it keeps the heap storage when emptied. Only what MutableList uses.
template <class T, std::size_t N>
class InlineItems {
public:
    InlineItems() = default;
    InlineItems(const InlineItems&) = delete;
    InlineItems& operator=(const InlineItems&) = delete;

    std::size_t size() const { return _count; }
    T* begin() { return _heap ? _heap.get() : _inline; }
    T* end() { return begin() + _count; }
    T& operator[](std::size_t index) { return begin()[index]; }
    const T& operator[](std::size_t index) const { return (_heap ? _heap.get() : _inline)[index]; }

    template <class U>
    void push_back(U&& item) {
        const std::size_t capacity = _heap ? _capacity : N;
        if (_count == capacity) Grow(capacity * 2);
        begin()[_count++] = std::forward<U>(item);
    }
    void erase(T* at) {
        std::move(at + 1, end(), at);
        begin()[--_count] = T{};
    }
    void clear() {
        std::fill(begin(), end(), T{});
        _count = 0;
    }

private:
    void Grow(std::size_t capacity) {
        auto grown = std::make_unique<T[]>(capacity);
        std::move(begin(), end(), grown.get());
        std::fill(_inline, _inline + N, T{});
        _heap = std::move(grown);
        _capacity = static_cast<std::uint32_t>(capacity);
    }

    T _inline[N] = {};
    std::unique_ptr<T[]> _heap;
    std::uint32_t _count = 0;
    std::uint32_t _capacity = 0;
};

} // namespace detail

// An ordered list whose walk (BeginEnum, NextItem, EndEnum) tolerates removals and appends.
// With InlineCount > 0 the first that many items are held inside the list itself.
template <class T, std::size_t InlineCount = 0>
class MutableList {
public:
    // The index of the item the walk is on, -1 when no walk runs.
    int CurrentIndex() const { return _currentIndex; }

    void BeginEnum() { _currentIndex = -1; }
    // Moves the cursor on and gives the item there; false (and a default item) past the end.
    // The count is read on every call, so items appended during the walk are reached.
    bool NextItem(T& item) {
        ++_currentIndex;
        if (_currentIndex < Count()) {
            item = _items[static_cast<std::size_t>(_currentIndex)];
            return true;
        }
        item = T{};
        return false;
    }
    void EndEnum() { _currentIndex = -1; }

    void Add(const T& item) { _items.push_back(item); }
    void Add(T&& item) { _items.push_back(std::move(item)); }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        RemoveAt(static_cast<int>(it - _items.begin()));
        return true;
    }
    // Removes the item at `index` so that a running walk neither skips nor repeats an item.
    // Throws std::out_of_range for a bad index.
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
        _items.erase(_items.begin() + index);
        if (_currentIndex >= index) --_currentIndex;
    }
    // Empties the list (keeping its storage) and ends any walk.
    void Clear() {
        _items.clear();
        _currentIndex = -1;
    }

    int Count() const { return static_cast<int>(_items.size()); }
    T& operator[](int index) { return _items[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return _items[static_cast<std::size_t>(index)]; }

private:
    std::conditional_t<InlineCount == 0, std::vector<T>, detail::InlineItems<T, InlineCount>> _items;
    int _currentIndex = -1;
};

} // namespace Tween
