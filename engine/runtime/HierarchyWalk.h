// Helpers the runtime's parts share to walk object hierarchies that may change while they are
// walked: a depth-first collection and scratch lists kept between walks. Internal to
// engine/runtime.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::detail {

// A list borrowed from a stack of lists kept between calls, one per nesting level (callbacks
// may start another walk while one runs), so a warmed-up walk allocates nothing.
template <class T>
class ScratchList {
public:
    using Stack = std::vector<std::unique_ptr<std::vector<T>>>;

    ScratchList(Stack& stack, std::size_t& depth) : _depth(depth) {
        if (_depth == stack.size()) stack.push_back(std::make_unique<std::vector<T>>());
        _list = stack[_depth++].get();
        _list->clear();
    }
    ~ScratchList() {
        _list->clear();
        --_depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *_list; }
    std::vector<T>* operator->() { return _list; }

private:
    std::size_t& _depth;
    std::vector<T>* _list;
};

// Appends `root` and its descendants to `out`, depth first, parent before children.
inline void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform()->Children()) CollectHierarchy(*child->GetGameObject(), out);
}

} // namespace Engine::detail
