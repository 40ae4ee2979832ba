#include "engine/render/SortingLayer.h"
#include "engine/runtime/ServiceState.h"

#include <algorithm>

namespace Engine {

namespace {

// One layer: its id (stable) in drawing order.
struct LayerEntry {
    int id;
    std::string name;
};

// The layers in drawing order; "Default" (id 0) always first. `valueById` is the drawing
// position of every id, indexed by id (-1: no such layer), so the per-frame lookup of a
// renderer's layer is one index.
struct Layers {
    std::vector<LayerEntry> list{{0, "Default"}};
    int nextId = 1;
    std::vector<int> valueById{0};
};

std::vector<LayerEntry>& LayerList() { return ServiceState<Layers>().list; }

int& NextId() { return ServiceState<Layers>().nextId; }

std::vector<int>& ValueById() { return ServiceState<Layers>().valueById; }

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

int SortingLayer::GetLayerValueFromID(int id) { return LayerValue(ValueById(), id); }

std::span<const int> SortingLayer::LayerValues() { return ValueById(); }

bool SortingLayer::IsValid(int id) {
    const auto& layers = LayerList();
    return std::any_of(layers.begin(), layers.end(), [id](const LayerEntry& l) { return l.id == id; });
}

std::vector<std::string> SortingLayer::Layers() {
    std::vector<std::string> names;
    for (const LayerEntry& layer : LayerList()) names.push_back(layer.name);
    return names;
}


} // namespace Engine
