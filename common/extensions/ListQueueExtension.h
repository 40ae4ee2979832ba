// ListQueueExtension: a list used as a first-in, first-out queue.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace ListQueueExtension {

// Appends obj at the back.
template <class T>
void Enqueue(std::vector<T>& list, const T& obj) {
    list.push_back(obj);
}

// Removes and returns item 0. Throws std::out_of_range for an empty list.
template <class T>
T Dequeue(std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    T front = std::move(list.front());
    list.erase(list.begin());
    return front;
}

// Item 0, left in place. Throws std::out_of_range for an empty list.
template <class T>
const T& Peek(const std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return list.front();
}

} // namespace ListQueueExtension
