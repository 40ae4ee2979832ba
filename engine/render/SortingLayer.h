// Sorting layers: named groups that order transparent renderers before their order in the
// layer is looked at. "Default" (id 0) always exists; layers added later draw above it.
#pragma once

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
    static bool IsValid(int id);
    // Layer names in drawing order.
    static std::vector<std::string> Layers();
};

} // namespace Engine
