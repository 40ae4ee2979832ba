#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {

// One layer: its id (stable) in drawing order.
struct LayerEntry {
    int id;
    std::string name;
};

std::vector<LayerEntry>& LayerList() {
    static std::vector<LayerEntry> layers{{0, "Default"}};
    return layers;
}

int& NextId() {
    static int next = 1;
    return next;
}

// The drawing position of every id, indexed by id (-1: no such layer), so the per-frame
// lookup of a renderer's layer is one index.
std::vector<int>& ValueById() {
    static std::vector<int> values{0};
    return values;
}

void RebuildValues() {
    std::vector<int>& values = ValueById();
    values.assign(static_cast<std::size_t>(NextId()), -1);
    const auto& layers = LayerList();
    for (std::size_t i = 0; i < layers.size(); ++i) values[static_cast<std::size_t>(layers[i].id)] = static_cast<int>(i);
}

} // namespace

int SortingLayer::Add(const std::string& name) {
    int existing = NameToID(name);
    if (existing >= 0) return existing;
    int id = NextId()++;
    LayerList().push_back({id, name});
    RebuildValues();
    return id;
}

int SortingLayer::NameToID(const std::string& name) {
    for (const LayerEntry& layer : LayerList())
        if (layer.name == name) return layer.id;
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const LayerEntry& layer : LayerList())
        if (layer.id == id) return layer.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const std::vector<int>& values = ValueById();
    if (id >= 0 && static_cast<std::size_t>(id) < values.size() && values[static_cast<std::size_t>(id)] >= 0)
        return values[static_cast<std::size_t>(id)];
    return values[0];
}

bool SortingLayer::IsValid(int id) {
    const auto& layers = LayerList();
    return std::any_of(layers.begin(), layers.end(), [id](const LayerEntry& l) { return l.id == id; });
}

std::vector<std::string> SortingLayer::Layers() {
    std::vector<std::string> names;
    for (const LayerEntry& layer : LayerList()) names.push_back(layer.name);
    return names;
}

void SortingLayer::ResetForTests() {
    LayerList() = {{0, "Default"}};
    NextId() = 1;
    RebuildValues();
}

} // namespace Engine
