// Sorting layers: named groups that order transparent renderers before their order in the
// layer is looked at. "Default" (id 0) always exists; layers added later draw above it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace Engine {

// The project's sorting layers, in drawing order.
class SortingLayer {
public:
    // Appends a layer (drawn above all existing ones) and answers its id; an existing name
    // answers its id unchanged.
    static int Add(const std::string& name);
    // The id of a layer name, or -1 when there is no such layer.
    static int NameToID(const std::string& name);
    // The name of an id, or "" for an unknown id.
    static std::string IDToName(int id);
    // The drawing position of a layer (0 for "Default"); an unknown id counts as "Default".
    static int GetLayerValueFromID(int id);
    // The drawing position of every id, indexed by id (-1 where no layer has the id); entry
    // 0 is "Default". Valid until a layer is added. For lookups of many ids at once.
    static std::span<const int> LayerValues();
    // GetLayerValueFromID over a table from LayerValues().
    static int LayerValue(std::span<const int> values, int id) {
        return id >= 0 && static_cast<std::size_t>(id) < values.size() && values[static_cast<std::size_t>(id)] >= 0
                   ? values[static_cast<std::size_t>(id)]
                   : values[0];
    }
    static bool IsValid(int id);
    // Layer names in drawing order.
    static std::vector<std::string> Layers();
};

} // namespace Engine
