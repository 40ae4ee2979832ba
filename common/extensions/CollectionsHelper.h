// CollectionsHelper: emptiness tests, index validity and wrapping steps through a
// collection, and the joined text form of a collection's items.
#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace CollectionsHelper {

// True when the collection has no items: its size when it knows one, otherwise whether
// its first step yields nothing.
template <class Enumerable>
bool IsEmpty(const Enumerable& enumerable) {
    if constexpr (requires { enumerable.size(); }) {
        return enumerable.size() == 0;
    } else {
        return std::begin(enumerable) == std::end(enumerable);
    }
}

// True for null, else IsEmpty.
template <class Enumerable>
bool IsNullOrEmpty(const Enumerable* enumerable) {
    return enumerable == nullptr || IsEmpty(*enumerable);
}

// 0 <= index < size.
template <class Collection>
bool IsValidIndex(const Collection& collection, int index) {
    return index >= 0 && static_cast<long long>(index) < static_cast<long long>(collection.size());
}

// The index after `index`, wrapping to 0 after the last (and from anything past it);
// -1 for an empty collection.
template <class Collection>
int GetNextIndex(const Collection& collection, int index) {
    const long long count = static_cast<long long>(collection.size());
    if (count == 0) return -1;
    return index < count - 1 ? index + 1 : 0;
}

// The index before `index`, wrapping to the last from 0 (and from anything below it);
// -1 for an empty collection.
template <class Collection>
int GetPreviousIndex(const Collection& collection, int index) {
    const long long count = static_cast<long long>(collection.size());
    if (count == 0) return -1;
    return index <= 0 ? static_cast<int>(count - 1) : index - 1;
}

// Every item as itemPrefix + the text `formatter` gives + itemPostfix, joined by separator
// (nothing after the last); the empty string for no items.
template <class Collection, class Formatter>
    requires std::invocable<const Formatter&, const decltype(*std::begin(std::declval<const Collection&>()))&>
std::string ToFormatedString(const Collection& collection, const Formatter& formatter,
                             std::string_view separator = ", ", std::string_view itemPrefix = "",
                             std::string_view itemPostfix = "") {
    std::string text;
    const auto end = std::end(collection);
    for (auto it = std::begin(collection); it != end;) {
        const std::string itemText = formatter(*it);
        ++it;
        Engine::FormatTo(text, "{0}{1}{2}{3}", itemPrefix, itemText, itemPostfix,
                         it == end ? std::string_view() : separator);
    }
    return text;
}

// The same with each item's own text form (as Engine::Format writes it).
template <class Collection>
std::string ToFormatedString(const Collection& collection, std::string_view separator = ", ",
                             std::string_view itemPrefix = "", std::string_view itemPostfix = "") {
    return ToFormatedString(
        collection, [](const auto& item) { return Engine::Format("{0}", item); }, separator, itemPrefix,
        itemPostfix);
}

// The same as ToFormatedString.
template <class Collection>
std::string ToString(const Collection& collection, std::string_view separator = ", ",
                     std::string_view itemPrefix = "", std::string_view itemPostfix = "") {
    return ToFormatedString(collection, separator, itemPrefix, itemPostfix);
}

} // namespace CollectionsHelper
