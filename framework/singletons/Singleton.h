// The framework's empty marker base of plain (non-component) singletons; nothing derives
// from it in the game, it is kept as part of the framework's interface.
#pragma once

namespace Cairn::Singletons {

// Marks T as a singleton class; no state, no behaviour.
template <class T>
class Singleton {
public:
    Singleton() = default;
};

} // namespace Cairn::Singletons
