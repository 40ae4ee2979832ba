// Callbacks waiting for something keyed by a string (a texture path): each key keeps its
// list until it is answered or dropped, and one callback is kept once per key.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

// The waiting callbacks per key; a callback's identity is the delegate's (Engine::Delegate).
template <class T>
class CallbackCache {
public:
    using Callback = Engine::Delegate<void(T)>;

    // Adds `callback` to the key's list (made when missing) unless the same one is there.
    // An empty delegate still makes the list but is not stored.
    void AddCallback(const std::string& key, const Callback& callback) {
        auto& list = callbacks[key];
        if (!callback) return;
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
    }

    // False when the key has no list. Otherwise takes the list out (so callbacks may add new
    // ones for the same key), calls each in order with `arg` and answers true.
    bool Call(const std::string& key, T arg) {
        const auto it = callbacks.find(key);
        if (it == callbacks.end()) return false;
        std::vector<Callback> list = std::move(it->second);
        callbacks.erase(it);
        for (const Callback& callback : list) callback(arg);
        return true;
    }

    bool DoesCallersExist(const std::string& key) const { return callbacks.count(key) != 0; }
    void RemoveAll(const std::string& key) { callbacks.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> callbacks;
};
