// A growable list with one walk cursor that survives changes made during the walk: items
// removed before the cursor shift it back, items appended are reached by the same walk.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tween {

// An ordered list whose walk (BeginEnum, NextItem, EndEnum) tolerates removals and appends.
template <class T>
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
    std::vector<T> _items;
    int _currentIndex = -1;
};

} // namespace Tween
